#pragma once
// Turns the pointer events of a user-interface area into three global touch notifications, heard by
// every subscriber whichever TouchInputHandler raised them: a touch began (its screen position), a drag
// moved (the movement in pixels since the last pointer-down or drag event), the touch ended ((0, 0)).
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/ui/PointerHandlers.h"

namespace loam::game {

// A process-wide notification whose subscribers are dropped when the engine they subscribed under is
// torn down (so that each test, or each run of the engine, starts without listeners).
class TouchNotification : public Event<Vector2> {
public:
    SubscriptionId Subscribe(Handler h, const void* owner = nullptr) {
        Track();
        return Event<Vector2>::Subscribe(std::move(h), owner);
    }
    template <typename T>
    SubscriptionId Subscribe(T* obj, void (T::*method)(Vector2)) {
        Track();
        return Event<Vector2>::Subscribe(obj, method);
    }

private:
    void Track();
    bool tracked_ = false;
};

class TouchInputHandler : public Component,
                          public PointerDownHandler,
                          public PointerUpHandler,
                          public DragHandler {
    LOAM_COMPONENT(TouchInputHandler)
public:
    using TouchEvent = std::function<void(Vector2 delta)>;

    static inline TouchNotification OnTouchDrag;  // drag movement, screen pixels
    static inline TouchNotification OnTouch;      // a touch began: its screen position
    static inline TouchNotification OnTouchEnd;   // the touch ended: (0, 0)

    bool isDragging = false;    // a touch that began on this element is in progress
    Vector2 lastTouchPosition;  // screen pixels: the last pointer-down or drag event

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
};

}  // namespace loam::game
