/*
 * Gives each paid tool a fixed integer, which JSON output stores, and a name that JSON input
 * accepts as well.
 */
#pragma once
// The tools offered for money at their stands in the world.
#include <array>
#include <string_view>

#include "game/configs/EnumTraits.h"

namespace loam::game {

// Has no None value: a value-initialised PaidToolType is Tractor, and ConfigRules expects an entry
// for each.
enum class PaidToolType : int {
    Tractor = 0,
    Shovel = 1,
    EarthAuger = 2,
    Drill = 3,
};

template <>
struct EnumTraits<PaidToolType> {
    static constexpr std::string_view typeName = "PaidToolType";
    static constexpr std::array<EnumEntry<PaidToolType>, 4> entries{{
        {PaidToolType::Tractor, "Tractor"},
        {PaidToolType::Shovel, "Shovel"},
        {PaidToolType::EarthAuger, "EarthAuger"},
        {PaidToolType::Drill, "Drill"},
    }};
};
static_assert(EnumEntriesAscending<PaidToolType>());

LOAM_ENUM_JSON(PaidToolType)

}  // namespace loam::game
