#pragma once
// Draws FrameDrawLists. Three kinds: the null renderer (headless runs: draws nothing, keeps the
// counts), the offscreen renderer (an OpenGL ES 3 context without any window system, EGL
// surfaceless, drawing into its own framebuffer: tests and --screenshot) and the window
// renderer (the GameWindow's context). Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Bitmap.h"
#include "engine/render/FrameDrawList.h"

namespace loam {

class GameWindow;

struct RenderStats {
    int drawCalls = 0;
    int64_t triangles = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Draws the frame into the target (the window's back buffer, or the offscreen framebuffer).
    virtual void Render(const FrameDrawList& frame) = 0;
    // Shows the last frame (window: swaps buffers; others: nothing).
    virtual void Present() {}
    // The last frame's pixels, top row first; false when this renderer has none (null).
    virtual bool ReadPixels(Bitmap& out) = 0;
    virtual void Resize(int width, int height) = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual bool drawsPixels() const = 0;
    // What the last Render issued.
    const RenderStats& stats() const { return stats_; }

    static std::unique_ptr<Renderer> CreateNull(int width = 1920, int height = 1080);
    // Nothing, with `error` set, when no OpenGL ES 3 context can be made. `samples` > 1 draws
    // with that much multisampling (as far as the driver allows) for smooth edges; 1 is exact
    // pixel coverage, which pixel tests want.
    static std::unique_ptr<Renderer> CreateOffscreen(int width, int height, std::string* error = nullptr,
                                                     int samples = 1);
    static std::unique_ptr<Renderer> CreateForWindow(GameWindow& window, std::string* error = nullptr);

protected:
    RenderStats stats_;
};

}  // namespace loam
