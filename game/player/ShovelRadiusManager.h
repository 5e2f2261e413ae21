#pragma once
// The shovel's dig radius in world units: the brush size of every shovel dig (read every frame by
// the dig). 6 until the upgrades manager sets the shovel level's value at its scene start.
#include "game/utils/Singleton.h"

namespace loam::game {

class ShovelRadiusManager : public Singleton<ShovelRadiusManager> {
    LOAM_COMPONENT(ShovelRadiusManager)
public:
    static constexpr float kInitialRadius = 6;

    float ShovelRadius() const { return shovelRadius_; }
    // `newShovelRadius` is in tenths of a world unit: 25 gives 2.5.
    void SetUpNewShovelRadius(int newShovelRadius) {
        shovelRadius_ = static_cast<float>(newShovelRadius) / 10.0f;
    }

private:
    float shovelRadius_ = kInitialRadius;
};

}  // namespace loam::game
