#pragma once
// An on-screen joystick. The component's object is the touch area (give it a raycast-target Image,
// transparent if need be); `background` is the ring and `handle` the knob inside it (a child of
// background, centred anchors). Direction() is the knob's offset from the ring's centre divided by the
// ring's radius (half its width times handleRange), limited to length 1, so both components lie in
// [-1, 1]; offsets shorter than deadZone (0..1) read as zero.
//   Fixed    the ring stays where the scene put it.
//   Floating the ring appears where the finger goes down and hides on release.
// Only the pointer that pressed the joystick moves it; other fingers are ignored until it is released.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace loam {

enum class JoystickMode { Fixed, Floating };

class Joystick : public Component, public PointerDownHandler, public DragHandler, public PointerUpHandler {
    LOAM_COMPONENT(Joystick)
public:
    Ref<RectTransform> background;
    Ref<RectTransform> handle;
    JoystickMode mode = JoystickMode::Fixed;
    float handleRange = 1;
    float deadZone = 0;

    Vector2 Direction() const { return input_; }
    float Horizontal() const { return input_.x; }
    float Vertical() const { return input_.y; }
    bool isHeld() const { return pointerId_ != kNone; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    bool UsesDragThreshold() const override { return false; }
    void OnPointerUp(const PointerEventData& e) override;
    // The release without event data: the direction returns to neutral, the knob to the centre
    // (and a floating ring hides), whichever pointer held it.
    void OnPointerUp();

    void OnStart() override;
    void OnDisable() override { OnPointerUp(); }

private:
    static constexpr int kNone = -1000;
    void Follow(Vector2 screen);
    Vector2 input_{0, 0};
    int pointerId_ = kNone;
    Vector2 restPosition_{};
    bool restKnown_ = false;
};

}  // namespace loam
