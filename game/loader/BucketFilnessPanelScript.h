#pragma once
// The bucket's fill on the loader's heads-up display: an image filled to the bucket's fraction and
// its percentage ("{0}%", rounded to the nearest whole number, halves to even: 12.5 reads 12).
// Every physics step the target is the bucket manager's fill over its capacity, clamped to 0..1;
// while no bucket manager exists the last target stays. The shown value glides toward the target
// by (target − shown) × clamp(fixed step × smoothSpeed, 0, 1) on every step, settling on it as the
// other gauges do (SmoothGauge). Nothing is saved.
// Main thread.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/utils/Singleton.h"

namespace loam::game {

class BucketFilnessPanelScript : public Singleton<BucketFilnessPanelScript> {
    LOAM_COMPONENT(BucketFilnessPanelScript)
public:
    Ref<Image> filnessBar;
    Ref<Text> filnessText;
    float smoothSpeed = 5;
    float targetFill = 0;
    float currentFill = 0;

    // The fraction of a bucket holding `fill` of `capacity` units, clamped to 0..1; 0 for a
    // capacity of 0 or less.
    static float FillFraction(int fill, int capacity);
    // "{0}%" of a 0..1 fraction, rounded half to even.
    static std::string PercentText(float fraction);

public:  // hooks (public so the engine sees which ones a type has)
    void FixedUpdate() override;
};

}  // namespace loam::game
