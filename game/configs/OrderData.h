#pragma once
// One customer order of the pool. Its identity everywhere else is its index in OrdersConfig.
#include <string>

#include "engine/storage/JsonRecord.h"
#include "game/configs/OreType.h"

namespace loam::game {

struct OrderData {
    // Requirements: offered only from this reputation level on (levels count from 0).
    int NeededReputationLVL = 0;
    // Parameters: the soil kind and the units of it (shown as cubic metres).
    OreType NeededOre = OreType::None;
    int NeededNumber = 0;
    std::string OrderDescription;
    // Customer picture (icon name); may be empty.
    std::string customer_Icon;
    // Reward, paid when the filled order is collected.
    int MoneyReward = 0;
    int ReputationReward = 0;

    bool operator==(const OrderData&) const = default;
};
LOAM_RECORD(OrderData, NeededReputationLVL, NeededOre, NeededNumber, OrderDescription, customer_Icon,
            MoneyReward, ReputationReward)

}  // namespace loam::game
