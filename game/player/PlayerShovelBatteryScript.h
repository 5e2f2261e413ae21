#pragma once
// The shovel's battery: whole units of energy, one spent per dig that hits the ground, recharged
// by itself one unit per `passiveRefillnessSpeed1PerSec` seconds while not full. The current
// energy is the preference "CurBatteryEnergy" (written at every change); the maximum comes from
// the battery upgrade level (SetUpNewMaxEnergy) and is not stored here. On the very first run
// the battery is filled 0.3 s after scene start, once the level's maximum is known.
//
// The energy may stay above a lowered maximum until it is spent (the recharge then waits).
// `energyChanged` (current, maximum) follows every change of either; refresh only. Main thread.
#include "engine/core/Event.h"
#include "game/utils/Singleton.h"

namespace loam::game {

class PlayerShovelBatteryScript : public Singleton<PlayerShovelBatteryScript> {
    LOAM_COMPONENT(PlayerShovelBatteryScript)
public:
    static constexpr int kInitialEnergy = 6;
    // Delay of the first-run fill, seconds of game time.
    static constexpr float kFirstFillDelay = 0.3f;

    float passiveRefillnessSpeed1PerSec = 1;  // seconds per recharged unit; set in the scene

    int MaxBatteryEnergy() const { return maxBatteryEnergy_; }
    int CurBatteryEnergy() const { return curBatteryEnergy_; }
    // Seconds gathered toward the next recharged unit.
    double refillTimer() const { return refillTimer_; }

    // Spends `minus` units, leaving 0 when there are fewer.
    void MinusEnergy(int minus);
    // Adds `add` units; the result is at most the maximum.
    void AddEnergy(int add);
    void FullEnergy();
    // The dig's energy check and payment in one: spends `cost` and answers true when there is at
    // least that much; otherwise changes nothing and answers false.
    bool TrySpendEnergy(int cost);
    void SetUpNewMaxEnergy(int newEnergy);

    // Class-wide, so that a gauge may subscribe before the battery exists; subscribers unsubscribe
    // when they are destroyed.
    static inline Event<int, int> energyChanged;

    void Update() override;  // the passive recharge

protected:
    void OnStart() override;

private:
    void SetEnergy(int energy);

    int maxBatteryEnergy_ = kInitialEnergy;
    int curBatteryEnergy_ = kInitialEnergy;
    double refillTimer_ = 0;
};

}  // namespace loam::game
