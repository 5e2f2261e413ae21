#pragma once
// The platform subsystems of a run, added in one place and in frame order (the order of the
// hooks within each phase is the order of adding):
//   input (the queue) → UI (layout, EventSystem) → physics → tweens → terrain → audio → render
// Rendering: a window renderer with a window; headless, the null renderer, or the offscreen
// renderer when pixels are wanted (screenshots), behind an OnDemandRenderer that draws only the
// frames the caller arms. Audio: the SDL device, or SDL's dummy driver
// headless (unless SDL_AUDIODRIVER names one), so headless runs are silent.
#include <memory>
#include <string>

#include "app/OnDemandRenderer.h"
#include "engine/core/Engine.h"
#include "engine/render/GameWindow.h"

namespace loam {
class RenderSystem;
class AudioSystem;
}  // namespace loam

namespace loam::app {

struct PlatformOptions {
    bool window = false;              // false: headless
    bool pixels = false;              // headless only: draw offscreen (for screenshots)
    int width = 1920, height = 1080;  // screen pixels (the window's size in window coordinates)
    int samples = 4;  // multisampling of the window or the offscreen frame (1: exact coverage)
    std::string title = "Loam";
};

struct Platform {
    std::unique_ptr<GameWindow> window;  // set in window mode
    RenderSystem* render = nullptr;
    AudioSystem* audio = nullptr;
    OnDemandRenderer* onDemand = nullptr;  // headless with pixels: arm it for the frames to draw
};

// Why a window cannot be shown here, or empty when it can: without a display (no DISPLAY nor
// WAYLAND_DISPLAY) SDL would fall back to an offscreen window that nobody sees. A video driver
// named in SDL_VIDEODRIVER is taken as the user's choice.
std::string NoDisplayReason();

// Adds the subsystems to a new engine (before the scene is built). False, with `error` set, when
// the window or the offscreen context cannot be made. A window already in `out` is kept (a restart
// of the engine in the same window).
bool SetUpPlatform(Engine& engine, const PlatformOptions& options, Platform& out, std::string& error);

}  // namespace loam::app
