#pragma once
// Pointer gestures on the world: fingers and the mouse that go down where no user-interface raycast
// target is (empty screen). A press released within dragThreshold pixels of where it went down is
// a tap; one that moves further is a drag, reported as movement each frame. Presses on the UI are
// the UI's. Reads the frame's pointer steps (InputSystem::pointerSteps) in Update.
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vector.h"

namespace loam::content {

class WorldTouches : public Component {
    LOAM_COMPONENT(WorldTouches)
public:
    float dragThreshold = 10;  // screen pixels
    Event<Vector2> onTap;      // screen position (pixels, origin bottom-left)
    Event<Vector2> onDrag;     // movement since the last report, pixels

    bool isDragging() const;
    void Update() override;
    void OnDisable() override { pointers_.clear(); }

private:
    struct Pointer {
        Vector2 pressedAt, last;
        bool dragging = false;
    };
    std::map<int, Pointer> pointers_;
};

}  // namespace loam::content
