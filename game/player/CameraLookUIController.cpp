#include "game/player/CameraLookUIController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace loam::game {

void CameraLookUIController::OnStart() {
    if (!player) player = gameObject().scene().FindFirst<PlayerController>(true);
}

void CameraLookUIController::OnDrag(const PointerEventData& e) {
    if (player) player->RotateCamera(e.delta.x * lookSpeed, e.delta.y * lookSpeed);
}

}  // namespace loam::game
