#pragma once
// One level of the shovel upgrade table. Entry L of the table is level L; its `price` is what
// rising from level L-1 to L costs, so the price of entry 0 is never charged.
#include "engine/storage/JsonRecord.h"

namespace loam::game {

struct ShovelUpgradeParameters {
    // dig radius of this level in tenths of a world unit (radius = value / 10).
    int newRadiusInSm = 0;
    int price = 0;

    bool operator==(const ShovelUpgradeParameters&) const = default;
};
LOAM_RECORD(ShovelUpgradeParameters, newRadiusInSm, price)

}  // namespace loam::game
