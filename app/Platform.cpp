/*
 * Gives a new engine its subsystems and picks the renderer that suits the run. SetUpPlatform first
 * makes the window if needed and the renderer, and only when that succeeds adds anything to the
 * engine. The engine then owns the subsystems, while the Platform struct owns the window and keeps
 * plain pointers to the parts the frame loop needs.
 */
#include "app/Platform.h"

#include <cstdlib>

#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/terrain/TerrainSubsystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"

namespace loam::app {
namespace {
// A variable that is set but empty counts as not set.
bool Set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}
}  // namespace

std::string NoDisplayReason() {
    if (Set("SDL_VIDEODRIVER") || Set("DISPLAY") || Set("WAYLAND_DISPLAY")) return {};
    return "there is no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
           "run it with --headless, or from a desktop session";
}

bool SetUpPlatform(Engine& engine, const PlatformOptions& options, Platform& out, std::string& error) {
    std::unique_ptr<Renderer> renderer;
    if (options.window) {
        // A restart keeps the window it has and makes only a new renderer for it.
        if (!out.window)
            out.window = GameWindow::Create(options.title, options.width, options.height, true, &error,
                                            options.samples);
        if (!out.window) return false;
        // The loop paces frames to the target frame rate itself.
        out.window->SetVsync(false);
        // The renderer draws into the window's context, so the window must outlive it.
        renderer = Renderer::CreateForWindow(*out.window, &error);
    } else if (options.pixels) {
        if (auto offscreen =
                Renderer::CreateOffscreen(options.width, options.height, &error, options.samples)) {
            auto onDemand = std::make_unique<OnDemandRenderer>(std::move(offscreen));
            // The pointer is taken before ownership moves on to the render system, so the caller
            // can still arm the wrapper.
            out.onDemand = onDemand.get();
            renderer = std::move(onDemand);
        }
    } else {
        renderer = Renderer::CreateNull(options.width, options.height);
    }
    // Covers all three branches; for a window or offscreen renderer, error was handed to the
    // failing call.
    if (!renderer) return false;
    // The final 0 keeps a value already in the environment. This comes before the audio subsystem
    // is added, so the choice is in place by then.
    if (!options.window) setenv("SDL_AUDIODRIVER", "dummy", 0);

    engine.AddSubsystem<InputSystem>();
    engine.AddSubsystem<UISystem>();
    engine.AddSubsystem<PhysicsWorld>();
    engine.AddSubsystem<TweenManager>();
    engine.AddSubsystem<terrain::TerrainSubsystem>();
    out.audio = &engine.AddSubsystem<AudioSystem>();
    out.render = &engine.AddSubsystem<RenderSystem>(std::move(renderer));
    return true;
}

}  // namespace loam::app
