#pragma once
// The paid tools (asset "Configs/PaidToolsConfig"). The lookup is a linear scan; the first entry
// of a type wins.
#include <vector>

#include "engine/storage/JsonRecord.h"
#include "game/configs/PaidToolData.h"

namespace loam::game {

struct PaidToolsConfig {
    static constexpr const char* ResourcePath = "Configs/PaidToolsConfig";

    std::vector<PaidToolData> tools;

    // The first entry of that type, or null when there is none.
    const PaidToolData* Find(PaidToolType type) const {
        for (const auto& entry : tools) {
            if (entry.toolType == type) return &entry;
        }
        return nullptr;
    }
};
LOAM_RECORD(PaidToolsConfig, tools)

}  // namespace loam::game
