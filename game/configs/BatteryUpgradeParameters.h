#pragma once
// One level of the battery upgrade table. Entry L of the table is level L; its `price` is what
// rising from level L-1 to L costs, so the price of entry 0 is never charged.
#include "engine/storage/JsonRecord.h"

namespace loam::game {

struct BatteryUpgradeParameters {
    // maximum battery energy of this level (one energy per dig).
    int newBatteryDigTimes = 0;
    int price = 0;

    bool operator==(const BatteryUpgradeParameters&) const = default;
};
LOAM_RECORD(BatteryUpgradeParameters, newBatteryDigTimes, price)

}  // namespace loam::game
