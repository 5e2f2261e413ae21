#pragma once
// The levels of the three upgradeable parameters (dig radius, battery maximum, bag capacity) and
// what each level is worth. Level L's value is entry L of the parameter's table in
// ParametersUpgradeConfig; rising from L to L + 1 costs entry L + 1's price; the top level is the
// table's count − 1. The levels are the preferences "CurShovelLVL", "CurBatteryLVL",
// "CurInventoryLVL" (0 when never written), read at scene start and written at every raise; the
// values are applied from them at every scene start (ShovelRadiusManager, the battery, the bag),
// so a changed table takes effect at the next run.
//
// A stored level outside the table (the table shrank since) is kept as stored, the nearest
// level of the table gives the value, and the parameter counts as at its top: nothing is sold.
// A negative stored level counts as level 0.
// `levelChanged` follows every raise (the upgrades window redraws). Main thread.
#include <memory>
#include <optional>

#include "engine/core/Event.h"
#include "game/configs/ParametersUpgradeConfig.h"
#include "game/configs/UpgradeParameters.h"
#include "game/utils/Singleton.h"

namespace loam::game {

class ParameterUpgradesManager : public Singleton<ParameterUpgradesManager> {
    LOAM_COMPONENT(ParameterUpgradesManager)
public:
    // Level tables and shop prices; set in the scene, else the shared asset.
    std::shared_ptr<const ParametersUpgradeConfig> upgradeConfig;

    int CurShovelLVL() const { return curShovelLVL_; }
    int CurBatteryLVL() const { return curBatteryLVL_; }
    int CurInventoryLVL() const { return curInventoryLVL_; }
    int CurrentLevel(UpgradeParameters parameter) const;

    int RefillBateryPrice() const { return config().refillBatteryPrice; }
    int RefillHealthPrice() const { return config().refillHealthPrice; }
    int priceOf10NewChestSlots() const { return config().priceOf10NewSlots; }

    // Number of levels in the parameter's table.
    int LevelCount(UpgradeParameters parameter) const;
    // The table entry that the current level uses: the level, brought into the table.
    int LevelIndex(UpgradeParameters parameter) const;
    // The value of that entry (radius in tenths, battery maximum, bag capacity).
    int CurrentValue(UpgradeParameters parameter) const;
    // True when no higher level is for sale (the top level, or a stored level beyond the table).
    bool IsAtTopLevel(UpgradeParameters parameter) const;
    // The price of the next level; nothing at the top.
    std::optional<int> NextLevelPrice(UpgradeParameters parameter) const;

    // Raises the parameter one level, stores it and applies the new value. Refused at the top
    // level (warning, nothing changes). True when raised. Log: "Parameter {0} updated".
    bool UpdateParameter(UpgradeParameters upgradeParameter);
    // The purchase as a whole: when a next level exists and the money covers its price, takes the
    // money and raises the level. True when bought; levelChanged is raised either way.
    bool BuyUpgrade(UpgradeParameters upgradeParameter);

    // Class-wide, so that the upgrades window may subscribe before the manager exists; subscribers
    // unsubscribe when they are destroyed.
    static inline Event<UpgradeParameters> levelChanged;

protected:
    void OnStart() override;

private:
    const ParametersUpgradeConfig& config() const;
    int& LevelRef(UpgradeParameters parameter);
    void Apply(UpgradeParameters parameter);

    int curShovelLVL_ = 0;
    int curBatteryLVL_ = 0;
    int curInventoryLVL_ = 0;
};

}  // namespace loam::game
