#pragma once
// The steps of the tutorial, stored and compared as integers. A step's value names the step that
// has just been done; starting it shows what comes next.
#include <array>
#include <string_view>

#include "game/configs/EnumTraits.h"

namespace loam::game {

enum class TutorialStepType : int {
    None = 0,
    GreetingStep = 1,
    GoToOrdersStep = 2,
    LookAtOrdersStep = 3,
    CloseOrdersPanelStep = 4,
    LeftJoystickShowStep = 5,
    RightJoystickShowStep = 6,
    ShowDigMarkerStep = 7,
    GroundDugUpStep = 8,
    GroundInProcessorStep = 9,
    TutorialComplete = 10,
};

template <>
struct EnumTraits<TutorialStepType> {
    static constexpr std::string_view typeName = "TutorialStepType";
    static constexpr std::array<EnumEntry<TutorialStepType>, 11> entries{{
        {TutorialStepType::None, "None"},
        {TutorialStepType::GreetingStep, "GreetingStep"},
        {TutorialStepType::GoToOrdersStep, "GoToOrdersStep"},
        {TutorialStepType::LookAtOrdersStep, "LookAtOrdersStep"},
        {TutorialStepType::CloseOrdersPanelStep, "CloseOrdersPanelStep"},
        {TutorialStepType::LeftJoystickShowStep, "LeftJoystickShowStep"},
        {TutorialStepType::RightJoystickShowStep, "RightJoystickShowStep"},
        {TutorialStepType::ShowDigMarkerStep, "ShowDigMarkerStep"},
        {TutorialStepType::GroundDugUpStep, "GroundDugUpStep"},
        {TutorialStepType::GroundInProcessorStep, "GroundInProcessorStep"},
        {TutorialStepType::TutorialComplete, "TutorialComplete"},
    }};
};
static_assert(EnumEntriesAscending<TutorialStepType>());

LOAM_ENUM_JSON(TutorialStepType)

}  // namespace loam::game
