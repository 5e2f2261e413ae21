#pragma once
// The window's SDL2 events turned into the input queue (Input::...). The window layer polls SDL
// and hands every event to Feed; what is input goes into the queue, the rest is left to the caller
// (focus, close, resize).
//   Fingers  SDL_FINGERDOWN/MOTION/UP → touches. SDL's finger ids are large and arbitrary; each
//            finger gets the lowest free small id (0, 1, 2...) while it is down, as phones number
//            touches. Positions are normalised by SDL; they become pixels of the drawable.
//   Mouse    motion and buttons (left 0, right 1, middle 2) → the mouse, which the user interface
//            sees as one pointer. Mouse events that SDL makes up from fingers are dropped, as are
//            finger events it makes up from the mouse, so nothing is seen twice.
//   Keys     SDL_KEYDOWN/UP (repeats dropped) → the KeyCodes the game knows; other keys are dropped.
// Positions are screen pixels, origin bottom-left; SDL's window coordinates (origin top-left) are
// scaled by the drawable size over the window size (high-density screens). Main thread only.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/input/KeyCode.h"

union SDL_Event;

namespace loam {

class SdlInput {
public:
    // The window's size in window coordinates and its drawable size in pixels.
    void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    // Queues the event's input; true when it was input (even if dropped as a duplicate).
    bool Feed(const SDL_Event& event);
    // Fingers down now.
    int fingersDown() const;

    // An SDL keycode (SDL_Keycode) as the game's key, None for a key the game does not know.
    static KeyCode FromSdlKey(int32_t sdlKey);
    // A key by its SDL name ("W", "Up", "Space", "Escape", "Left Shift", "F1"...); letters in either
    // case, blanks ignored ("LeftShift"). None when the name is unknown.
    static KeyCode FromName(std::string_view name);

private:
    Vector2 WindowToPixels(float x, float y) const;
    Vector2 NormalisedToPixels(float x, float y) const;
    // The small id of an SDL finger; allocate: give it the lowest free id if it has none. -1: none.
    int FingerId(int64_t sdlFinger, bool allocate);

    int windowW_ = 1, windowH_ = 1, pixelW_ = 1, pixelH_ = 1;
    std::vector<int64_t> fingers_;  // small id → SDL finger id; kFree when free
    static constexpr int64_t kFree = INT64_MIN;
};

}  // namespace loam
