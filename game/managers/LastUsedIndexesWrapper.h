#pragma once
// Save record of "lastUsedIndexes.json": per slot, the pool index of the order last placed there
// (OrdersManager::kNoOrderIndex when none yet).
#include <vector>

#include "engine/storage/JsonRecord.h"
#include "engine/storage/SaveFile.h"

namespace loam::game {

struct LastUsedIndexesWrapper {
    std::vector<int> indexes;
};
LOAM_RECORD(LastUsedIndexesWrapper, indexes)

// Save versions of "lastUsedIndexes.json", one constant per change of its format.
struct LastUsedIndexesSaveVersion {
    static constexpr int FirstRelease = 1;  // {"indexes": [a pool index per slot]}
    static constexpr int Current = FirstRelease;
};

}  // namespace loam::game

template <>
struct loam::SaveRecordTraits<loam::game::LastUsedIndexesWrapper> {
    static constexpr int version = game::LastUsedIndexesSaveVersion::Current;
    static void Migrate(Json& /*record*/, int /*fromVersion*/) {}  // no change yet
};
