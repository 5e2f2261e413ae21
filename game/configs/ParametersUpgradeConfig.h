#pragma once
// Shop prices and the level tables of the three upgradeable parameters (asset
// "Configs/ParametersUpgradeConfig"). Each table has one entry per level, level 0 first; the
// highest level is the table's count minus 1. The loader refuses empty tables.
#include <vector>

#include "engine/storage/JsonRecord.h"
#include "game/configs/BatteryUpgradeParameters.h"
#include "game/configs/InventoryUpgradeParameters.h"
#include "game/configs/ShovelUpgradeParameters.h"

namespace loam::game {

struct ParametersUpgradeConfig {
    static constexpr const char* ResourcePath = "Configs/ParametersUpgradeConfig";

    int refillBatteryPrice = 0;
    int refillHealthPrice = 0;
    int lampPrice = 0;
    int dynamitePrice = 0;
    // Price of 10 more units of capacity for the home chest.
    int priceOf10NewSlots = 0;
    // The member names repeat the record type names, so the types are written qualified here.
    std::vector<::loam::game::ShovelUpgradeParameters> ShovelUpgradeParameters;
    std::vector<::loam::game::BatteryUpgradeParameters> BatteryUpgradeParameters;
    std::vector<::loam::game::InventoryUpgradeParameters> InventoryUpgradeParameters;
};
LOAM_RECORD(ParametersUpgradeConfig, refillBatteryPrice, refillHealthPrice, lampPrice, dynamitePrice,
            priceOf10NewSlots, ShovelUpgradeParameters, BatteryUpgradeParameters, InventoryUpgradeParameters)

}  // namespace loam::game
