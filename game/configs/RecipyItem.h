#pragma once
// One ingredient line of a craft recipe: how many of which item one craft consumes. Lines with a
// `number` of 0 or less are ignored by the craft window (the shipped asset has none).
#include "engine/storage/JsonRecord.h"
#include "game/configs/ItemType.h"

namespace loam::game {

struct RecipyItem {
    ItemType ingredientItem = ItemType::None;
    int number = 0;

    bool operator==(const RecipyItem&) const = default;
};
LOAM_RECORD(RecipyItem, ingredientItem, number)

}  // namespace loam::game
