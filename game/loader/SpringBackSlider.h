#pragma once
// Makes the Slider on its object a lever that springs back: while a finger holds it, the slider
// follows the finger; when the finger lifts, the value returns to `restValue`. Used for the
// steering and arm sliders of the pedal scheme.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Slider.h"

namespace loam::game {

class SpringBackSlider : public Component, public PointerDownHandler, public PointerUpHandler {
    LOAM_COMPONENT(SpringBackSlider)
public:
    Ref<Slider> slider;  // null: the Slider on this object
    float restValue = 0;

    bool isHeld() const { return held_; }
    // The slider's value (its rest value when there is no slider).
    float value() const;

    void OnStart() override;
    void OnPointerDown(const PointerEventData&) override { held_ = true; }
    void OnPointerUp(const PointerEventData&) override;
    void OnDisable() override;

private:
    Slider* Target() const;
    bool held_ = false;
};

}  // namespace loam::game
