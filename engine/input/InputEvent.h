#pragma once
// One raw event in the input queue, as the window layer or scripted input reports it.
#include "engine/core/Vector.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace loam {

struct InputEvent {
    enum class Kind { Touch, MouseMove, MouseButton, Key };
    Kind kind = Kind::Touch;
    int id = 0;  // finger id (Touch) or mouse button 0 left, 1 right, 2 middle (MouseButton)
    TouchPhase phase = TouchPhase::Began;  // Touch only
    Vector2 position;                      // Touch, MouseMove, MouseButton (screen pixels)
    KeyCode key = KeyCode::None;           // Key only
    bool down = false;                     // MouseButton, Key
};

// A pointer step for the user interface: a finger or the left mouse button. One pointer per finger
// (pointerId = finger id); the mouse is the pointer kMousePointerId.
struct PointerInput {
    static constexpr int kMousePointerId = -1;
    enum class Action { Down, Move, Up, Cancel };
    int pointerId = 0;
    Action action = Action::Down;
    Vector2 position;
};

}  // namespace loam
