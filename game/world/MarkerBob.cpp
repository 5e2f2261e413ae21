/*
 * Computes the height from a fixed rest position and a running sine phase, so offsets do not pile
 * up.
 */
#include "game/world/MarkerBob.h"

#include <cmath>

#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace loam::game {

void MarkerBob::OnEnable() {
    if (!hasRest_) rest_ = transform().localPosition();
    hasRest_ = true;
}

void MarkerBob::Update() {
    phase_ += Time::deltaTime();
    const double w = 2 * 3.14159265358979 / period;
    // With the defaults, 0.4 s is a quarter period, giving 0.25 above rest.
    transform().SetLocalPosition(rest_ + Vector3{0, amplitude * static_cast<float>(std::sin(phase_ * w)), 0});
    transform().Rotate({0, turnSpeed * Time::deltaTime(), 0});
}

}  // namespace loam::game
