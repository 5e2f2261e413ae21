#pragma once
// The data rules of each configuration asset, checked when it loads, beyond its JSON shape.
// Each returns the first problem as "<path>: <what is wrong>", or nothing when the data is sound.
//
// TreasuresConfig: exactly one entry for every item type but `None` (which marks an empty slot
//   and needs none); cost >= 0; weight >= 1 (a weight of 0 would fit any container without
//   limit); an icon name.
// CraftRecipesConfig: a real item to create; at least one ingredient line; every line a real
//   item with a number >= 1.
// PaidToolsConfig: exactly one entry for every PaidToolType; an icon name; price >= 0.
// ParametersUpgradeConfig: shop prices >= 0; each level table has at least one level; level
//   values >= 1; prices >= 0.
// OrdersConfig: at least one order at level 0; per order: level >= 0, a real soil (not `None`,
//   which no soil piece carries), NeededNumber >= 1, a description, rewards >= 0.
// ReputationLVLsConfig: every threshold >= 1 (an empty list is allowed: the level stays 0).
#include <optional>
#include <string>

#include "game/configs/CraftRecipesConfig.h"
#include "game/configs/OrdersConfig.h"
#include "game/configs/PaidToolsConfig.h"
#include "game/configs/ParametersUpgradeConfig.h"
#include "game/configs/ReputationLVLsConfig.h"
#include "game/configs/TreasuresConfig.h"

namespace loam::game {

struct ConfigRules {
    static std::optional<std::string> Check(const TreasuresConfig& config);
    static std::optional<std::string> Check(const CraftRecipesConfig& config);
    static std::optional<std::string> Check(const PaidToolsConfig& config);
    static std::optional<std::string> Check(const ParametersUpgradeConfig& config);
    static std::optional<std::string> Check(const OrdersConfig& config);
    static std::optional<std::string> Check(const ReputationLVLsConfig& config);
};

}  // namespace loam::game
