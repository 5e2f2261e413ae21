#pragma once
// The player parameters bought in levels: dig radius, maximum battery energy, bag capacity.
#include <array>
#include <string_view>

#include "game/configs/EnumTraits.h"

namespace loam::game {

enum class UpgradeParameters : int {
    Shovel = 0,
    Battery = 1,
    Inventory = 2,
};

template <>
struct EnumTraits<UpgradeParameters> {
    static constexpr std::string_view typeName = "UpgradeParameters";
    static constexpr std::array<EnumEntry<UpgradeParameters>, 3> entries{{
        {UpgradeParameters::Shovel, "Shovel"},
        {UpgradeParameters::Battery, "Battery"},
        {UpgradeParameters::Inventory, "Inventory"},
    }};
};
static_assert(EnumEntriesAscending<UpgradeParameters>());

LOAM_ENUM_JSON(UpgradeParameters)

}  // namespace loam::game
