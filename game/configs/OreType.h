#pragma once
// The kind of soil of an ore area and of every unit of dug soil. Lists of soil materials in the
// scene are indexed by this value (0 to 5); orders name their soil by the plain value name.
#include <array>
#include <string_view>

#include "game/configs/EnumTraits.h"

namespace loam::game {

enum class OreType : int {
    None = 0,
    Dirt = 1,
    Sand = 2,
    Coal = 3,
    Metal = 4,
    Gold = 5,
};

template <>
struct EnumTraits<OreType> {
    static constexpr std::string_view typeName = "OreType";
    static constexpr std::array<EnumEntry<OreType>, 6> entries{{
        {OreType::None, "None"},
        {OreType::Dirt, "Dirt"},
        {OreType::Sand, "Sand"},
        {OreType::Coal, "Coal"},
        {OreType::Metal, "Metal"},
        {OreType::Gold, "Gold"},
    }};
};
static_assert(EnumEntriesAscending<OreType>());

LOAM_ENUM_JSON(OreType)

}  // namespace loam::game
