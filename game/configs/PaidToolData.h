#pragma once
// A tool sold at its stand in the world: its kind, icon name and price in money (0 or less is
// shown as "Free").
#include <string>

#include "engine/storage/JsonRecord.h"
#include "game/configs/PaidToolType.h"

namespace loam::game {

struct PaidToolData {
    PaidToolType toolType = PaidToolType::Tractor;
    std::string icon;
    int price = 0;

    bool operator==(const PaidToolData&) const = default;
};
LOAM_RECORD(PaidToolData, toolType, icon, price)

}  // namespace loam::game
