/*
 * Turns finger drags into look steps, sent directly to the player and as an event to the vehicle
 * camera.
 */
#include "game/player/CameraLookUIController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace loam::game {

void CameraLookUIController::OnStart() {
    if (!player) player = gameObject().scene().FindFirst<PlayerController>(true);
}

void CameraLookUIController::OnDrag(const PointerEventData& e) {
    // At the default lookSpeed of 0.2, a drag of 50 pixels gives 10 degrees.
    const Vector2 step = e.delta * lookSpeed;
    if (player) player->RotateCamera(step.x, step.y);
    vehicleLook.Invoke(true, step);
}

void CameraLookUIController::OnPointerUp(const PointerEventData&) {
    vehicleLook.Invoke(false, Vector2{0, 0});
}

void CameraLookUIController::OnDisable() {
    vehicleLook.Invoke(false, Vector2{0, 0});
}

}  // namespace loam::game
