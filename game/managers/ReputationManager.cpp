/*
 * Holds the reputation total and derives the level from it. Adding and spending both clamp the
 * total, store it and recompute the level from scratch, which also tells subscribers.
 */
#include "game/managers/ReputationManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "game/configs/ConfigAssets.h"
#include "game/utils/PreferenceKeys.h"

namespace loam::game {
namespace {
int Saturated(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}
}  // namespace

void ReputationManager::OnStart() {
    if (IsDuplicate()) return;
    CurrentReputtion = Preferences::GetInt(PreferenceKeys::CurrentReputtion);
    CalculateCurReputationLvl();
}

void ReputationManager::AddReputation(int amount) {
    CurrentReputtion = Saturated(int64_t{CurrentReputtion} + amount);
    Preferences::SetInt(PreferenceKeys::CurrentReputtion, CurrentReputtion);
    CalculateCurReputationLvl();
}

void ReputationManager::SpendReputation(int amount) {
    CurrentReputtion = Saturated(std::max<int64_t>(0, int64_t{CurrentReputtion} - amount));
    Preferences::SetInt(PreferenceKeys::CurrentReputtion, CurrentReputtion);
    CalculateCurReputationLvl();
}

void ReputationManager::CalculateCurReputationLvl() {
    if (!reputationLVLs) reputationLVLs = ConfigAssets::Get<ReputationLVLsConfig>();
    // Counting restarts at 0 each time, so spending can lower the level as well as adding can
    // raise it.
    currentReputtionLVL_ = 0;
    int64_t rest = CurrentReputtion;
    for (int threshold : reputationLVLs->ReputationLVLs) {
        // A total equal to the threshold has reached it: with a first threshold of 10, a total of
        // 10 gives level 1 with nothing towards the next.
        if (rest < threshold) {
            // Both sides are cast because integer division would give 0 for any partial progress.
            curPercentOfNeededReputetion_ = static_cast<float>(rest) / static_cast<float>(threshold);
            Log::Info("curPercentOfNeededReputetion: {0}", curPercentOfNeededReputetion_);
            break;
        }
        ++currentReputtionLVL_;
        rest -= threshold;
    }
    reputationChanged.Invoke(*this);
}

}  // namespace loam::game
