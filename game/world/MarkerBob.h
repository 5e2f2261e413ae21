#pragma once
// A marker that floats up and down and turns slowly where it was placed (the dig marker, the
// arrow over the processor), so the eye finds it.
#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace loam::game {

class MarkerBob : public Component {
    LOAM_COMPONENT(MarkerBob)
public:
    float amplitude = 0.25f;  // metres
    float period = 1.6f;      // seconds
    float turnSpeed = 60;     // degrees per second

    void OnEnable() override;
    void Update() override;

private:
    Vector3 rest_;
    bool hasRest_ = false;
    double phase_ = 0;
};

}  // namespace loam::game
