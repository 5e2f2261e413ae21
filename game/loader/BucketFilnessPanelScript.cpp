#include "game/loader/BucketFilnessPanelScript.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "game/loader/DirtFilnessManagerScript.h"
#include "game/ui/HudGauges.h"

namespace loam::game {

float BucketFilnessPanelScript::FillFraction(int fill, int capacity) {
    if (capacity <= 0) return 0;
    return std::clamp(static_cast<float>(fill) / static_cast<float>(capacity), 0.0f, 1.0f);
}

std::string BucketFilnessPanelScript::PercentText(float fraction) {
    // nearbyint rounds in the default mode, to nearest with halves to even.
    return fmt::format("{0}%", static_cast<long>(std::nearbyint(fraction * 100)));
}

void BucketFilnessPanelScript::FixedUpdate() {
    if (DirtFilnessManagerScript* bucket = DirtFilnessManagerScript::Existing())
        targetFill = FillFraction(bucket->CurFillness, bucket->MaxCapacity);
    // The gauges' glide, which settles on the target: a bucket at 0.375 comes to read 38%, not
    // 37% from a value stuck a float's step below it.
    currentFill = SmoothGauge(currentFill, targetFill, smoothSpeed);
    if (Image* bar = filnessBar.Get()) bar->fillAmount = currentFill;
    if (Text* text = filnessText.Get()) text->text = PercentText(currentFill);
}

}  // namespace loam::game
