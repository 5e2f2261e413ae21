#pragma once
// What an interaction object offers: a treasure is picked up into the bag, a tool is used in
// place.
#include <array>
#include <string_view>

#include "game/configs/EnumTraits.h"

namespace loam::game {

enum class InteractionObjType : int {
    Treasure = 0,
    Tool = 1,
};

template <>
struct EnumTraits<InteractionObjType> {
    static constexpr std::string_view typeName = "InteractionObjType";
    static constexpr std::array<EnumEntry<InteractionObjType>, 2> entries{{
        {InteractionObjType::Treasure, "Treasure"},
        {InteractionObjType::Tool, "Tool"},
    }};
};
static_assert(EnumEntriesAscending<InteractionObjType>());

LOAM_ENUM_JSON(InteractionObjType)

}  // namespace loam::game
