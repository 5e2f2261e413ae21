/*
 * Turns the position of one owning pointer into a direction and a knob offset. OnPointerDown
 * claims the pointer, Follow recomputes both values on the press and on each drag, and OnPointerUp
 * gives the pointer up and resets them. A floating ring's resting position is saved before a press
 * first moves it and restored on release.
 */
#include "engine/ui/Joystick.h"

#include "engine/core/GameObject.h"

namespace loam {

void Joystick::OnStart() {
    if (RectTransform* bg = background.Get()) {
        restPosition_ = bg->anchoredPosition();
        restKnown_ = true;
        if (mode == JoystickMode::Floating) bg->gameObject().SetActive(false);
    }
}

void Joystick::OnPointerDown(const PointerEventData& e) {
    if (pointerId_ != kNone && pointerId_ != e.pointerId) return;
    pointerId_ = e.pointerId;
    if (RectTransform* bg = background.Get(); bg && mode == JoystickMode::Floating) {
        if (!restKnown_) {
            restPosition_ = bg->anchoredPosition();
            restKnown_ = true;
        }
        bg->gameObject().SetActive(true);
        // The ring moves before Follow runs, so the offset is measured from its new place.
        bg->SetScreenPosition(e.position);
    }
    Follow(e.position);
}

void Joystick::OnDrag(const PointerEventData& e) {
    if (e.pointerId != pointerId_) return;
    Follow(e.position);
}

void Joystick::OnPointerUp(const PointerEventData& e) {
    if (e.pointerId != pointerId_) return;
    OnPointerUp();
}

void Joystick::OnPointerUp() {
    pointerId_ = kNone;
    input_ = {0, 0};
    if (RectTransform* h = handle.Get()) h->SetAnchoredPosition({0, 0});
    if (RectTransform* bg = background.Get(); bg && mode == JoystickMode::Floating) {
        if (restKnown_) bg->SetAnchoredPosition(restPosition_);
        bg->gameObject().SetActive(false);
    }
}

void Joystick::Follow(Vector2 screen) {
    RectTransform* bg = background.Get();
    // Without a ring, or with no positive radius below, the direction keeps its last value.
    if (!bg) return;
    Rect r = bg->rect();
    float radius = r.width * 0.5f * handleRange;
    if (radius <= 0) return;
    Vector2 local = bg->ScreenToLocal(screen) - r.center();
    Vector2 in = local / radius;
    float m = in.magnitude();
    // With a radius of 100, an offset of (120, 160) becomes (1.2, 1.6) of length 2, then (0.6,
    // 0.8). The dead zone is tested against the length before this limit.
    if (m > 1) in = in / m;
    if (m < deadZone) in = {0, 0};
    input_ = in;
    if (RectTransform* h = handle.Get()) h->SetAnchoredPosition(in * radius);
}

}  // namespace loam
