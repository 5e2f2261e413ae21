#pragma once
// The desktop window with its OpenGL ES 3 context (SDL2). Create starts SDL's video subsystem,
// which stays up until SDL_Quit; set SDL_VIDEODRIVER to pick the backend (x11, wayland,
// offscreen). Main thread only.
#include <cstdint>
#include <memory>
#include <string>

namespace loam {

namespace internal {
class GlContext;
}

class GameWindow {
public:
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Nothing, with `error` set, when no window or no OpenGL ES 3.0 context can be made.
    // `samples` > 1 asks for a multisampled back buffer (smooth edges); when the driver refuses,
    // the window is made without.
    static std::unique_ptr<GameWindow> Create(const std::string& title, int width, int height,
                                              bool resizable = true, std::string* error = nullptr,
                                              int samples = 4);

    // Size in window coordinates and in framebuffer pixels (larger on high-density screens).
    void Size(int& width, int& height) const;
    void DrawableSize(int& width, int& height) const;
    // The id SDL puts in this window's events.
    uint32_t windowId() const;
    // Waits for the display's refresh when swapping; false if the driver refuses.
    bool SetVsync(bool on);

    // For the renderer.
    internal::GlContext& context();

private:
    GameWindow() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace loam
