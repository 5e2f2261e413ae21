/*
 * Turns the camera's aim into a selected object and the state of two buttons. Each physics step
 * first casts the ray and updates lastInteractionObject, then sets the buttons from it, so they
 * follow the selection of the same step. The buttons' handler later acts on that stored selection
 * without casting again.
 */
#include "game/world/PlayerCameraActionManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/utils/PlayerNotices.h"

namespace loam::game {

void PlayerCameraActionManager::OnStart() {
    if (IsDuplicate()) return;
    if (!inventory) inventory = PlayerInventoryScript::Instance();
}

void PlayerCameraActionManager::FixedUpdate() {
    HandleRaycast();
    CheckInteractionButtonAccessibility();
}

void PlayerCameraActionManager::InteractWithSelectedObj() {
    if (InteractionObjectBase* selected = lastInteractionObject.Get()) selected->Interact();
}

// Runs every physics step, so SetActive is called only on a change. No call from this class passes
// true for both.
void PlayerCameraActionManager::SetInteractionButtonState(bool treasureButtonState, bool toolsButtonState) {
    if (GameObject* b = treasureInteractButton.Get(); b && b->activeSelf() != treasureButtonState)
        b->SetActive(treasureButtonState);
    if (GameObject* b = toolsInteractButton.Get(); b && b->activeSelf() != toolsButtonState)
        b->SetActive(toolsButtonState);
}

void PlayerCameraActionManager::HandleRaycast() {
    if (!cam) {
        DeselectCurrentObject();
        return;
    }
    const Vector2 aim = CameraRay::AimPixel(cam->pixelWidth(), cam->pixelHeight());
    RaycastHit hit;
    if (Physics::Raycast(cam->ScreenPointToRay({aim.x, aim.y, 0}), hit, reachDistance, layerMask) &&
        hit.collider)
        ProcessRaycastHit(*hit.collider);
    else
        DeselectCurrentObject();
}

void PlayerCameraActionManager::ProcessRaycastHit(Collider& hitCollider) {
    if (InteractionObjectBase* found = cachedInteractionObjects_.Resolve(&hitCollider))
        UpdateInteractionObject(*found);
    else
        DeselectCurrentObject();
}

void PlayerCameraActionManager::UpdateInteractionObject(InteractionObjectBase& newInteractionObject) {
    // Without the comparison, an object that stays under the aim would be deselected and selected
    // again every step.
    if (InteractionObjectBase* previous = lastInteractionObject.Get();
        previous && previous != &newInteractionObject)
        previous->Deselect();
    lastInteractionObject = &newInteractionObject;
    newInteractionObject.Select();
}

void PlayerCameraActionManager::DeselectCurrentObject() {
    if (InteractionObjectBase* previous = lastInteractionObject.Get()) previous->Deselect();
    lastInteractionObject = nullptr;
}

void PlayerCameraActionManager::CheckInteractionButtonAccessibility() {
    InteractionObjectBase* selected = lastInteractionObject.Get();
    if (!selected) {
        SetInteractionButtonState(false, false);
        return;
    }
    // Tested first, so a tool is offered without the buried and weight checks.
    if (selected->InteractionObjType() == InteractionObjType::Tool) {
        SetInteractionButtonState(false, true);
        return;
    }
    if (selected->IsBuried()) {
        SetInteractionButtonState(false, false);
        return;
    }
    // A missing inventory counts as no room and leads to the same warning.
    if (inventory && inventory->HasRoomForWeight(selected->PickUpWeight())) {
        SetInteractionButtonState(true, false);
        return;
    }
    // One timer serves all objects, so aiming at another one does not warn sooner. A warning at 10
    // s sets the limit to 14 s; the comparison is strict, so the next can come at the first step
    // after 14 s.
    if (nextTimeShowNotification < Time::time()) {
        PlayerNotices::Show(kNoRoomInBag, 0);
        nextTimeShowNotification = Time::time() + kNoRoomRepeat;
    }
    SetInteractionButtonState(false, false);
}

}  // namespace loam::game
