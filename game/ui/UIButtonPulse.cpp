/*
 * Runs an endless scale tween around the scale captured at start.
 */
#include "game/ui/UIButtonPulse.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace loam::game {

void UIButtonPulse::OnStart() {
    originalScale = transform().localScale();
    StartPulsing();
}

void UIButtonPulse::StartPulsing() {
    // The old tween must stop before the reset, or two would drive the same scale.
    pulse_.Kill();
    transform().SetLocalScale(originalScale);
    pulse_ = Tweens::LocalScale(transform(), originalScale * pulseScale, pulseDuration)
                 .SetEase(Ease::InOutSine)
                 .SetLoops(-1, LoopType::Yoyo);
}

}  // namespace loam::game
