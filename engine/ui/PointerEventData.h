#pragma once
// What a pointer handler learns about the pointer (one finger, or the mouse).
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace loam {

struct PointerEventData {
    int pointerId = 0;                      // finger id; PointerInput::kMousePointerId for the mouse
    Vector2 position;                       // screen pixels, origin bottom-left
    Vector2 delta;                          // movement since this pointer's previous event
    Vector2 pressPosition;                  // where it went down
    Ref<GameObject> pointerCurrentRaycast;  // topmost raycast target under the pointer now
    Ref<GameObject> pointerPress;           // the object that received the press
    Ref<GameObject> pointerDrag;            // the object being dragged, if any
    bool dragging = false;
};

}  // namespace loam
