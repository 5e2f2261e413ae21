#pragma once
// One level of the inventory upgrade table. Entry L of the table is level L; its `price` is what
// rising from level L-1 to L costs, so the price of entry 0 is never charged.
#include "engine/storage/JsonRecord.h"

namespace loam::game {

struct InventoryUpgradeParameters {
    // bag capacity of this level, in capacity units.
    int newInventorySpace = 0;
    int price = 0;

    bool operator==(const InventoryUpgradeParameters&) const = default;
};
LOAM_RECORD(InventoryUpgradeParameters, newInventorySpace, price)

}  // namespace loam::game
