#pragma once
// The on-foot controls, on a canvas of their own: the movement joystick (bottom left), the look
// pad (the right part of the screen, under the buttons), the dig, jump and jetpack buttons (bottom
// right), the treasure and tools interaction buttons (hidden until targeting shows one) and the aim
// dot at the screen centre. Widget names: "MoveJoystick", "LookPad", "DigButton", "JumpButton",
// "JetpackButton", "TreasureInteractButton", "ToolsInteractButton", "AimDot".
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/Joystick.h"
#include "game/player/CameraLookUIController.h"
#include "game/player/PlayerController.h"

namespace loam::content {

// Where the interaction buttons sit: above the movement joystick, from the bottom-left corner, in
// reference units.
inline constexpr Vector2 kInteractButtonPlace{300, 660};

struct PlayerControls {
    GameObject* canvas = nullptr;
    Joystick* moveJoystick = nullptr;
    HoldButton* dig = nullptr;
    Button* treasureInteract = nullptr;
    Button* toolsInteract = nullptr;
    game::CameraLookUIController* lookPad = nullptr;
};

// Builds the controls and binds the movement ones (joystick, look pad, jump, jetpack) to `player`.
PlayerControls BuildPlayerControls(Scene& scene, game::PlayerController& player);

}  // namespace loam::content
