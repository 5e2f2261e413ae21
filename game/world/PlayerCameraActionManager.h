#pragma once
// Interaction targeting: every physics step the camera's ray through the aim pixel (integer halves
// of the screen), up to reachDistance on layerMask, selects the interaction object whose collider it
// hits (Select every step while it stays there; the previous one is deselected first) and deselects
// when it hits nothing or a collider without one. Then the buttons: a selected tool offers the
// tools button; a dug-out treasure that fits into the bag offers the treasure button; one that does
// not fit warns "You out of space in bag, sell items you found" at most once every 4 s; a buried
// treasure offers nothing. InteractWithSelectedObj (the buttons' handler) interacts with the
// selected object.
//
// Colliders are resolved to their interaction object once and cached (InteractionObjectCache): an
// entry whose collider or interaction object has been destroyed is looked up afresh, so a stale
// object is never passed on; with none, the hit is a miss.

#include "engine/core/Camera.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "game/player/PlayerInventoryScript.h"
#include "game/utils/Singleton.h"
#include "game/world/InteractionObjectBase.h"
#include "game/world/InteractionObjectCache.h"

namespace loam::game {

class PlayerCameraActionManager : public Singleton<PlayerCameraActionManager> {
    LOAM_COMPONENT(PlayerCameraActionManager)
public:
    static constexpr const char* kNoRoomInBag = "You out of space in bag, sell items you found";
    static constexpr double kNoRoomRepeat = 4;  // seconds between two no-room warnings

    Ref<Camera> cam;  // set in the scene
    LayerMask layerMask = LayerMask::Everything();
    Ref<GameObject> treasureInteractButton;
    Ref<GameObject> toolsInteractButton;
    Ref<InteractionObjectBase> lastInteractionObject;
    double nextTimeShowNotification = 0;  // game time
    float reachDistance = 10;             // metres
    // The bag the treasure button is offered for; its single instance at scene start unless set.
    Ref<PlayerInventoryScript> inventory;

    void InteractWithSelectedObj();
    void SetInteractionButtonState(bool treasureButtonState, bool toolsButtonState);
    // Entries in the collider cache (for tests and benchmarks).
    size_t cachedCount() const { return cachedInteractionObjects_.size(); }

    void FixedUpdate() override;

protected:
    void OnStart() override;

private:
    void HandleRaycast();
    void ProcessRaycastHit(Collider& hitCollider);
    void UpdateInteractionObject(InteractionObjectBase& newInteractionObject);
    void DeselectCurrentObject();
    void CheckInteractionButtonAccessibility();

    InteractionObjectCache cachedInteractionObjects_;
};

}  // namespace loam::game
