#pragma once
// The craft recipes (asset "Configs/CraftRecipesConfig"), in the order the craft window lists them.
#include <vector>

#include "engine/storage/JsonRecord.h"
#include "game/configs/RecipyData.h"

namespace loam::game {

struct CraftRecipesConfig {
    static constexpr const char* ResourcePath = "Configs/CraftRecipesConfig";

    std::vector<RecipyData> items;
};
LOAM_RECORD(CraftRecipesConfig, items)

}  // namespace loam::game
