#pragma once
// Reputation thresholds (asset "Configs/ReputationLVLsConfig"): entry i is the reputation needed
// to rise from level i to level i+1. The thresholds are consumed in list order.
#include <vector>

#include "engine/storage/JsonRecord.h"

namespace loam::game {

struct ReputationLVLsConfig {
    static constexpr const char* ResourcePath = "Configs/ReputationLVLsConfig";

    std::vector<int> ReputationLVLs;
};
LOAM_RECORD(ReputationLVLsConfig, ReputationLVLs)

}  // namespace loam::game
