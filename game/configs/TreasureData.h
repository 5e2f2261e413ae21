#pragma once
// One entry of the item catalogue: what an item sells for, how much room it takes, its icon and
// its role flags. Plain record; the catalogue holds one per item type.
#include <string>

#include "engine/storage/JsonRecord.h"
#include "game/configs/ItemType.h"

namespace loam::game {

struct TreasureData {
    ItemType itemType = ItemType::None;
    // Icon name (resolved by the renderer) for slots, cards, the tool bar, the sell list and craft panels.
    std::string treasureIcon;
    // Sale price of one item at the computer, in money.
    int cost = 0;
    // Units of container capacity (bag and chest) that one item takes.
    int weight = 0;
    // The item can be taken in hand from the tool bar.
    bool isATool = false;
    // The item is a craft ingredient: its card shows the craft mark, and selling a bag that holds
    // it asks for confirmation.
    bool isUsingInCarft = false;

    bool operator==(const TreasureData&) const = default;
};
LOAM_RECORD(TreasureData, itemType, treasureIcon, cost, weight, isATool, isUsingInCarft)

}  // namespace loam::game
