#pragma once
// The render phase of the frame (Subsystem::Render, last phase): builds the frame's draw list
// from the enabled components — the main Camera, MeshRenderers, Lights, ParticleSystems,
// Outlines — then the UI canvases (the toolkit's BuildUIDrawList), the draw sources others add
// (terrain chunks...) and the immediate-mode labels, then draws it with its Renderer and
// presents. While it draws pixels the UI toolkit lays text out with the drawn font's metrics
// and knows the sprites' sizes. With the null renderer nothing is built unless
// `buildWithoutPixels` is set. Main thread only.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/Environment.h"
#include "engine/render/ImmediateGui.h"
#include "engine/render/Renderer.h"

namespace loam {

class RenderSystem : public Subsystem {
public:
    explicit RenderSystem(std::unique_ptr<Renderer> renderer);
    ~RenderSystem() override;

    // The running engine's render system, or nothing.
    static RenderSystem* Current();

    Renderer& renderer() { return *renderer_; }
    // Ambient, fog, sky and depth darkening; the sun's direction and colour come from the
    // brightest directional Light when there is one.
    Environment environment;
    bool buildWithoutPixels = false;

    // Something drawn every frame without components of its own: called during the build, after
    // the components, in the order added. UI sources add to builder.ui(); they run in order, so
    // later ones draw on top. Returns an id for RemoveDrawSource.
    using DrawSource = std::function<void(DrawListBuilder&)>;
    int AddDrawSource(DrawSource source);
    void RemoveDrawSource(int id);

    ImmediateGui& gui() { return gui_; }
    // Builds the frame's draw list (Render does this first).
    void BuildFrame();
    const FrameDrawList& frame() const { return frame_; }
    // Writes the last drawn frame (drawing one if none was) as a PNG now; false, with an error
    // logged and the failure kept for TakeScreenshotFailures, when there are no pixels (null
    // renderer), the frame cannot be read back from the renderer (a picture too large for it), or
    // the file cannot be written. For the offscreen renderer; a window's frame is read by
    // RequestScreenshot.
    bool SaveScreenshot(const std::filesystem::path& path);
    // Writes this frame as a PNG in the render phase, after drawing and before presenting.
    void RequestScreenshot(std::filesystem::path path) { screenshots_.push_back(std::move(path)); }
    // The screenshots that failed since the last call, each with what went wrong.
    struct ScreenshotFailure {
        std::filesystem::path path;
        std::string reason;
    };
    std::vector<ScreenshotFailure> TakeScreenshotFailures() { return std::exchange(screenshotFailures_, {}); }

    void Render() override;
    void Shutdown() override;

private:
    std::unique_ptr<Renderer> renderer_;
    FrameDrawList frame_;
    DrawListBuilder builder_;
    ImmediateGui gui_;
    std::vector<std::pair<int, DrawSource>> sources_;
    int nextSourceId_ = 1;
    std::vector<Particle> particleScratch_;
    std::vector<std::filesystem::path> screenshots_;
    std::vector<ScreenshotFailure> screenshotFailures_;
    bool drewFrame_ = false;
    bool registeredMetrics_ = false;
    bool uiConnected_ = false;
    void ConnectUi();
};

}  // namespace loam
