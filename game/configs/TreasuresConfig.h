#pragma once
// The item catalogue (asset "Configs/TreasuresConfig"). Lookups are linear scans in list order;
// when a type occurs twice the first entry wins. The shipped asset has exactly one entry for
// every item type but `None`, which the loader checks.
#include <vector>

#include "engine/storage/JsonRecord.h"
#include "game/configs/TreasureData.h"

namespace loam::game {

struct TreasuresConfig {
    static constexpr const char* ResourcePath = "Configs/TreasuresConfig";

    std::vector<TreasureData> items;

    // The first entry of that type, or null when the catalogue has none.
    const TreasureData* Find(ItemType type) const {
        for (const auto& entry : items) {
            if (entry.itemType == type) return &entry;
        }
        return nullptr;
    }
    // Capacity units of one item of that type; 0 when the catalogue has no entry for it.
    int WeightOf(ItemType type) const {
        const TreasureData* entry = Find(type);
        return entry ? entry->weight : 0;
    }
};
LOAM_RECORD(TreasuresConfig, items)

}  // namespace loam::game
