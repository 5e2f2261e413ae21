#pragma once
// Save record of "lastUsedIndexes.json": per slot, the pool index of the order last placed there
// (OrdersManager::kNoOrderIndex when none yet).
#include <vector>

#include "engine/storage/JsonRecord.h"

namespace loam::game {

struct LastUsedIndexesWrapper {
    std::vector<int> indexes;
};
LOAM_RECORD(LastUsedIndexesWrapper, indexes)

}  // namespace loam::game
