#pragma once
// The pool of customer orders (asset "Configs/OrdersConfig").
#include <vector>

#include "engine/storage/JsonRecord.h"
#include "game/configs/OrderData.h"

namespace loam::game {

struct OrdersConfig {
    static constexpr const char* ResourcePath = "Configs/OrdersConfig";

    std::vector<OrderData> orders;

    // How many orders of the pool are offered at that reputation level.
    int CountOfferedAtLevel(int level) const {
        int count = 0;
        for (const auto& order : orders) {
            if (order.NeededReputationLVL <= level) ++count;
        }
        return count;
    }
};
LOAM_RECORD(OrdersConfig, orders)

}  // namespace loam::game
