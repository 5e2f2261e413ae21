#pragma once
// An open customer order: what it wants, copied from its pool entry when drawn, and how much of
// it has been delivered.
#include "engine/storage/JsonRecord.h"
#include "game/configs/OreType.h"

namespace loam::game {

struct ChosenOrderData {
    OreType neededOre = OreType::None;
    int indexAtOrdersConfingList = 0;  // index of the pool entry in OrdersConfig::orders
    int neededSoilNumber = 0;          // units wanted
    int recievedSoilNumber = 0;        // units credited so far, 0 to neededSoilNumber

    bool isFilled() const { return recievedSoilNumber >= neededSoilNumber; }
    bool operator==(const ChosenOrderData&) const = default;
};
LOAM_RECORD(ChosenOrderData, neededOre, indexAtOrdersConfingList, neededSoilNumber, recievedSoilNumber)

}  // namespace loam::game
