/*
 * Runs the preview and the placing of a held object from the same screen-centre ray. Update moves
 * the preview each frame, but UseTool casts again and places at its own hit, so the object does
 * not land where a still gliding preview happens to be.
 */
#include "game/tools/PlaceableToolInHandScript.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/world/CounterPlacement.h"

namespace loam::game {

void PlaceableToolInHandScript::TurnTool(bool turn) {
    ToolInHandScript::TurnTool(turn);
    if (useToolButton) useToolButton->SetActive(turn);
    if (objToMove) objToMove->SetActive(turn);
}

void PlaceableToolInHandScript::Update() {
    MoveAndRotateObject();
    if (isToolActivated && useToolButton) useToolButton->SetActive(true);
}

void PlaceableToolInHandScript::MoveAndRotateObject() {
    RaycastHit hit;
    if (AimAtScreenCentre(nullptr, kReach, targetLayer, hit)) {
        targetPosition = hit.point;
        isMoving = true;
    } else {
        Log::Info("Цель не найдена.");
        isMoving = false;
    }
    if (!objToMove) return;
    Transform& preview = objToMove->transform();
    // A share of the remaining distance: at speed 5 a 0.02 s frame covers a tenth. The clamp stops
    // frames longer than 0.2 s from overshooting.
    const float t = std::clamp(Time::deltaTime() * moveSpeed, 0.0f, 1.0f);
    // After a miss, targetPosition still holds the last hit, so the preview keeps gliding there.
    preview.SetPosition(Vector3::Lerp(preview.position(), targetPosition, t));
    if (Camera* cam = Camera::main()) preview.LookAt(cam->transform().position());
    // Easing by a share slows down near the target, so the last centimetre is closed in one step.
    if (Vector3::Distance(preview.position(), targetPosition) < 0.01f) {
        isMoving = false;
        preview.SetPosition(targetPosition);
        Log::Info("Объект достиг цели!");
    }
}

void PlaceableToolInHandScript::UseTool() {
    // The aim first: an item is spent only when something is placed.
    RaycastHit hit;
    Camera* cam = Camera::main();
    if (!cam || !Template() || !AimAtScreenCentre(cam, kReach, targetLayer, hit)) return;
    ToolInHandScript::UseTool();
    GameObject* go = gameObject().scene().Spawn(Template(), hit.point, Quaternion::identity());
    go->transform().LookAt(cam->transform().position());
    Placed(*go);
}

}  // namespace loam::game
