/*
 * Puts the slider back to restValue at start, on finger lift and on disable, with Target choosing
 * the slider for all of them.
 */
#include "game/loader/SpringBackSlider.h"

#include "engine/core/GameObject.h"

namespace loam::game {

Slider* SpringBackSlider::Target() const {
    return slider ? slider.Get() : gameObject().GetComponent<Slider>();
}

float SpringBackSlider::value() const {
    const Slider* s = Target();
    return s ? s->value() : restValue;
}

void SpringBackSlider::OnStart() {
    if (Slider* s = Target()) s->SetValue(restValue);
}

void SpringBackSlider::OnPointerUp(const PointerEventData&) {
    held_ = false;
    if (Slider* s = Target()) s->SetValue(restValue);
}

// Hiding the panel mid-hold would otherwise leave the lever pushed when it is shown again.
void SpringBackSlider::OnDisable() {
    held_ = false;
    if (Slider* s = Target()) s->SetValue(restValue);
}

}  // namespace loam::game
