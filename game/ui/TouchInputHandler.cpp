/*
 * Raises the shared touch notifications from pointer events and ties their subscribers to the
 * running engine's teardown.
 */
#include "game/ui/TouchInputHandler.h"

#include "engine/core/Engine.h"

namespace loam::game {

void TouchNotification::Track() {
    if (tracked_) return;
    Engine* engine = Engine::CurrentOrNull();
    // tracked_ stays false here, so a later Subscribe tries again.
    if (!engine) return;
    tracked_ = true;
    engine->OnTeardown([this] {
        Clear();
        tracked_ = false;
    });
}

void TouchInputHandler::OnPointerDown(const PointerEventData& e) {
    isDragging = true;
    lastTouchPosition = e.position;
    OnTouch.Invoke(e.position);
}

void TouchInputHandler::OnPointerUp(const PointerEventData&) {
    isDragging = false;
    OnTouchEnd.Invoke(Vector2{0, 0});
}

void TouchInputHandler::OnDrag(const PointerEventData& e) {
    if (!isDragging) return;
    // Down at x 10, then drags to 15 and 18, give 5 and 3.
    Vector2 delta = e.position - lastTouchPosition;
    lastTouchPosition = e.position;
    OnTouchDrag.Invoke(delta);
}

}  // namespace loam::game
