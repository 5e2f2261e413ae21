#pragma once
// A craft recipe: one craft consumes every ingredient line and makes one `itemToCreate`.
#include <vector>

#include "engine/storage/JsonRecord.h"
#include "game/configs/RecipyItem.h"

namespace loam::game {

struct RecipyData {
    ItemType itemToCreate = ItemType::None;
    std::vector<RecipyItem> recipyItems;

    bool operator==(const RecipyData&) const = default;
};
LOAM_RECORD(RecipyData, itemToCreate, recipyItems)

}  // namespace loam::game
