#pragma once
// The player's reputation and its level. The total is restored from the preference
// "CurrentReputtion" at scene start and written back at every change; the level and the
// progress within it are recomputed from the total (never stored); every computation raises
// reputationChanged, to which the reputation label subscribes (this manager knows no window).
//
// Levels: the thresholds of `reputationLVLs` are consumed in list order, each the reputation that
// its level costs. Thresholds 10, 20, 30 and a total of 35 make level 2 with 5 of 30 towards the
// next. Once the total covers every threshold the level is the number of thresholds and the
// progress keeps the value of the previous computation (0 if none happened in this run).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/configs/ReputationLVLsConfig.h"
#include "game/utils/Singleton.h"

namespace loam::game {

class ReputationManager : public Singleton<ReputationManager> {
    LOAM_COMPONENT(ReputationManager)
public:
    // The manager whose level was computed, after every computation. A class-wide event, so that a
    // label may subscribe before any manager exists; subscribers unsubscribe when destroyed.
    static inline Event<const ReputationManager&> reputationChanged;

    // Total reputation earned, minus what was spent.
    int CurrentReputtion = 0;
    // The thresholds, set in the scene; when left empty, the asset "Configs/ReputationLVLsConfig".
    std::shared_ptr<const ReputationLVLsConfig> reputationLVLs;

    // Current level, counted from 0.
    int CurrentReputtionLVL() const { return currentReputtionLVL_; }
    // Progress within the current level, 0 to below 1.
    float curPercentOfNeededReputetion() const { return curPercentOfNeededReputetion_; }

    // Adds any amount (also 0 or negative; the total saturates at the int range), saves, and
    // recomputes the level.
    void AddReputation(int amount);
    // Takes the amount, leaving 0 when it is more than there is; saves and recomputes the level.
    void SpendReputation(int amount);
    // Recomputes the level and the progress from the total and raises reputationChanged.
    void CalculateCurReputationLvl();

protected:
    void OnStart() override;

private:
    int currentReputtionLVL_ = 0;
    float curPercentOfNeededReputetion_ = 0;
};

}  // namespace loam::game
