/*
 * Holds the energy that digging spends and time restores. Spending, adding and filling all go
 * through SetEnergy, which stores the value and raises the event, while a new maximum raises the
 * event without touching the energy. Update gathers frame time and adds one unit whenever the
 * interval is reached.
 */
#include "game/player/PlayerShovelBatteryScript.h"

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "game/utils/PreferenceKeys.h"

namespace loam::game {

void PlayerShovelBatteryScript::OnStart() {
    if (IsDuplicate()) return;
    int stored = Preferences::GetInt(PreferenceKeys::CurBatteryEnergy, maxBatteryEnergy_);
    if (stored < 0) {
        Log::Warning("Stored battery energy {0} is negative; the battery starts empty", stored);
        stored = 0;
    }
    curBatteryEnergy_ = stored;
    if (Preferences::GetInt(PreferenceKeys::isFirstTimeGameOpenedBattery) == 0) {
        // The maximum is read when the callback runs, not when it is scheduled, so a capacity set
        // during the delay is the one filled.
        Invoke([this] { FullEnergy(); }, kFirstFillDelay);
        Preferences::SetInt(PreferenceKeys::isFirstTimeGameOpenedBattery, 1);
    }
    energyChanged.Invoke(curBatteryEnergy_, maxBatteryEnergy_);
}

void PlayerShovelBatteryScript::Update() {
    if (curBatteryEnergy_ >= maxBatteryEnergy_) return;
    refillTimer_ += Time::deltaTime();
    if (refillTimer_ >= passiveRefillnessSpeed1PerSec) {
        AddEnergy(1);
        // Restarts from zero, so a frame adds at most one unit and the excess is dropped: with an
        // interval of 1 s, 0.99 + 0.02 gives one unit and loses 0.01.
        refillTimer_ = 0;
    }
}

void PlayerShovelBatteryScript::MinusEnergy(int minus) {
    SetEnergy(static_cast<int>(std::max<long long>(0, static_cast<long long>(curBatteryEnergy_) - minus)));
}

void PlayerShovelBatteryScript::AddEnergy(int add) {
    const long long raised = static_cast<long long>(curBatteryEnergy_) + add;
    // Energy 8 over a maximum of 6 would become 6 here, even when adding 1; the early return in
    // Update keeps the recharge from causing that.
    SetEnergy(static_cast<int>(std::clamp<long long>(raised, INT_MIN, maxBatteryEnergy_)));
}

void PlayerShovelBatteryScript::FullEnergy() {
    SetEnergy(maxBatteryEnergy_);
}

bool PlayerShovelBatteryScript::TrySpendEnergy(int cost) {
    // An empty battery refuses even a cost of 0; energy 3 pays a cost of 3 and ends at 0.
    if (curBatteryEnergy_ <= 0 || curBatteryEnergy_ < cost) return false;
    MinusEnergy(cost);
    return true;
}

void PlayerShovelBatteryScript::SetUpNewMaxEnergy(int newEnergy) {
    maxBatteryEnergy_ = newEnergy;
    energyChanged.Invoke(curBatteryEnergy_, maxBatteryEnergy_);
}

void PlayerShovelBatteryScript::SetEnergy(int energy) {
    curBatteryEnergy_ = energy;
    Preferences::SetInt(PreferenceKeys::CurBatteryEnergy, curBatteryEnergy_);
    energyChanged.Invoke(curBatteryEnergy_, maxBatteryEnergy_);
}

}  // namespace loam::game
