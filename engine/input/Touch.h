#pragma once
// One finger on the screen as the frame sees it. Positions are screen pixels, origin bottom-left.
#include "engine/core/Vector.h"

namespace loam {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // movement during this frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace loam
