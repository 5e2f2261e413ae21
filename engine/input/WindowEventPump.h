#pragma once
// The event loop of a game window: polls SDL's events once per frame, turns input into the input
// queue (through SdlInput), window focus into Application::NotifyFocus, and a size change into
// Screen and the onResized callback (the renderer's drawable). Shared by the desktop executable
// and a phone port (SDL delivers the same events there). Main thread only.
#include <cstdint>
#include <functional>

#include "engine/input/SdlInput.h"

namespace loam {

class WindowEventPump {
public:
    // windowId: SDL's id of the game window (events of other windows are ignored).
    explicit WindowEventPump(uint32_t windowId);

    // Called with the new drawable size in pixels after the window changed size.
    std::function<void(int pixelWidth, int pixelHeight)> onResized;

    // Reads the window's sizes now (Screen and the input's pixel mapping); call once at start.
    void SyncSizes();
    // Handles every pending event; false when the window was closed or the application was told to
    // quit (SDL_QUIT).
    bool Pump();

    SdlInput& input() { return input_; }

private:
    void HandleWindowEvent(uint8_t event, bool& open);

    uint32_t windowId_;
    SdlInput input_;
};

}  // namespace loam
