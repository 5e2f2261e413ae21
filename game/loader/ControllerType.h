#pragma once
// The on-screen drive-control schemes of the wheel loader, one panel each.
#include <array>
#include <string_view>

#include "game/configs/EnumTraits.h"

namespace loam::game {

enum class ControllerType : int {
    Control1 = 0,  // two joysticks: drive and steer left, arm and bucket right
    Control2 = 1,  // a joystick to drive and four arm and bucket buttons
    Control3 = 2,  // pedals, a steering slider and arm and bucket sliders
    Control4 = 3,  // one thumb: a joystick that drives or works the bucket, and its mode switch
};

template <>
struct EnumTraits<ControllerType> {
    static constexpr std::string_view typeName = "ControllerType";
    static constexpr std::array<EnumEntry<ControllerType>, 4> entries{{
        {ControllerType::Control1, "Control1"},
        {ControllerType::Control2, "Control2"},
        {ControllerType::Control3, "Control3"},
        {ControllerType::Control4, "Control4"},
    }};
};
static_assert(EnumEntriesAscending<ControllerType>());

}  // namespace loam::game
