/*
 * Turns falls and direct damage into an integer health value kept in the preferences. The physics
 * step remembers the height of the last grounded step and, on the first grounded step after a
 * flight, passes the excess drop to MinusHealth. Losses and refills both end in SetHealth, which
 * stores the value before raising the event.
 */
#include "game/player/PlayerHealthManager.h"

#include <climits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/storage/Preferences.h"
#include "game/utils/PlayerNotices.h"
#include "game/utils/PreferenceKeys.h"

namespace loam::game {

void PlayerHealthManager::OnStart() {
    if (IsDuplicate()) return;
    if (!controller) controller = gameObject().GetComponent<CharacterController>();
    lastGroundedHeight_ = Height();
    curHealth_ = Preferences::GetInt(PreferenceKeys::CurHealth);
    if (Preferences::GetInt(PreferenceKeys::IsFirstTimeRefillHealth) == 0) {
        RefillHealth();
        Preferences::SetInt(PreferenceKeys::IsFirstTimeRefillHealth, 1);
    }
    healthChanged.Invoke(curHealth_, maxHealth_);
}

float PlayerHealthManager::Height() const {
    return transform().position().y;
}

void PlayerHealthManager::FixedUpdate() {
    if (!controller) return;
    if (controller->isGrounded()) {
        if (!isGrounded_) {
            const float fall = lastGroundedHeight_ - Height();
            // With the defaults 2 and 10, a drop of 2.55 m costs 5: 0.55 × 10 = 5.5, truncated.
            if (fall > safeHeight) MinusHealth(static_cast<int>((fall - safeHeight) * damageMultiplier));
        }
        // Must follow the landing check, which needs the old height; refreshing it each grounded
        // step keeps walking downhill from adding up to a fall.
        lastGroundedHeight_ = Height();
        isGrounded_ = true;
    } else {
        isGrounded_ = false;
    }
}

void PlayerHealthManager::ResetFallHeight() {
    lastGroundedHeight_ = Height();
    isGrounded_ = controller && controller->isGrounded();
}

void PlayerHealthManager::MinusHealth(int minus) {
    SetHealth(static_cast<int>(std::max<long long>(INT_MIN, static_cast<long long>(curHealth_) - minus)));
    // With a maximum of 10, health 1 warns and 2 does not.
    if (static_cast<float>(curHealth_) / static_cast<float>(maxHealth_) < kLowHealthShare)
        PlayerNotices::Show("Your health is low, refill it", 0);
}

void PlayerHealthManager::RefillHealth() {
    Log::Info("Refill Health");
    SetHealth(maxHealth_);
}

void PlayerHealthManager::SetHealth(int health) {
    curHealth_ = health;
    Preferences::SetInt(PreferenceKeys::CurHealth, curHealth_);
    healthChanged.Invoke(curHealth_, maxHealth_);
}

}  // namespace loam::game
