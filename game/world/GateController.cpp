#include "game/world/GateController.h"

#include "engine/tween/Tweens.h"

namespace loam::game {

void GateController::OnStart() {
    // A gate opened before the start (remembered as open) is already turning: leave it be.
    if (gate && !isOpen && !turn_) gate->SetEulerAngles({0, 0, 0});
}

void GateController::ToggleGate() {
    if (!gate) return;
    // Set the shut pose first if the scene has not started yet, so the turn starts from it.
    if (!started() && !isOpen) gate->SetEulerAngles({0, 0, 0});
    if (turn_) turn_.Kill();
    turn_ = Tweens::Rotation(*gate, isOpen ? Vector3{0, 0, 0} : Vector3{0, openAngle, 0}, duration,
                             RotateMode::FollowAngles);
    isOpen = !isOpen;
}

}  // namespace loam::game
