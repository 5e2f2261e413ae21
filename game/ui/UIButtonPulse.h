#pragma once
// Makes a highlighted button breathe: from scene start its scale grows to pulseScale times its
// scene scale and back, each way in pulseDuration seconds (InOutSine), for as long as it lives.
#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/tween/Tween.h"

namespace loam::game {

class UIButtonPulse : public Component {
    LOAM_COMPONENT(UIButtonPulse)
public:
    float pulseScale = 1.2f;
    float pulseDuration = 0.5f;      // seconds, one way
    Vector3 originalScale{1, 1, 1};  // the local scale at scene start

    // Starts (or restarts) the endless yo-yo from originalScale.
    void StartPulsing();

protected:
    void OnStart() override;

private:
    Tween pulse_;
};

}  // namespace loam::game
