/*
 * Holds a treasure in the ground until digging or a blast frees it, then throws it upward. While
 * buried it is registered with BuriedObjectsGrid, which calls CheckIfDugOut; that test compares
 * the present contact with the one stored by the previous call. OnDugOut is the single way out: it
 * ends the buried state, leaves the grid, launches the body and tells listeners. The launch is
 * remembered in Preferences under the treasure's unique id.
 */
#include "game/world/DiggableObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/storage/Preferences.h"
#include "engine/terrain/VoxelConstants.h"
#include "game/utils/PreferenceKeys.h"
#include "game/world/BuriedObjectsGrid.h"
#include "game/world/SoilHoldTest.h"
#include "game/world/TreasureIdentifier.h"

namespace loam::game {

void DiggableObject::OnCreate() {
    treasureIdentifier_ = gameObject().GetComponent<TreasureIdentifier>();
    if (treasureIdentifier_)
        wasThisObjectLaunchedOut_ =
            Preferences::GetInt(PreferenceKeys::TreasureLaunchedOut(treasureIdentifier_->UniqueID())) == 1;
}

void DiggableObject::OnStart() {
    if (!rb) rb = gameObject().GetComponent<Rigidbody>();
    if (!rb) rb = gameObject().AddComponent<Rigidbody>();
    if (isBuried_) {
        rb->SetKinematic(true);
        rb->SetUseGravity(false);
    }
    Register();
}

void DiggableObject::OnEnable() {
    // Before the start, OnStart does the registering; this branch serves an object that is enabled
    // again later.
    if (started()) Register();
}

void DiggableObject::OnDisable() {
    Unregister();
}

void DiggableObject::Register() {
    // Dug-out objects never return to the grid, and a second call while registered adds nothing.
    if (!isBuried_ || inGrid_) return;
    if (auto* grid = BuriedObjectsGrid::Instance()) {
        grid->Add(*this);
        grid_ = grid;
    }
}

void DiggableObject::Unregister() {
    if (inGrid_ && grid_) grid_->Remove(*this);
    inGrid_ = false;
}

bool DiggableObject::TouchesTerrain(Vector3 center) const {
    return SoilTouches(terrain.Get(), center, checkRadius);
}

bool DiggableObject::TerrainBelow(Vector3 position) const {
    return SoilBelow(terrain.Get(), position);
}

void DiggableObject::CheckIfDugOut() {
    if (!terrain) return;
    const Vector3 position = transform().position();
    const bool touching = TouchesTerrain(position + checkRadiusPosition);
    // Terrain below is looked for only when its answer can matter: the outcome is the same.
    if (!touching && isBuried_ && (wasThisObjectTouchingGround_ || wasThisObjectLaunchedOut_) &&
        TerrainBelow(position)) {
        wasThisObjectTouchingGround_ = false;
        OnDugOut();
        return;
    }
    // Also reached when the sphere is free but no terrain lies below. The flag then turns false,
    // so an object that never launched must touch terrain again before it can count as dug out.
    wasThisObjectTouchingGround_ = touching;
}

void DiggableObject::OnDugOut() {
    // Cleared first, so a later OnEnable cannot register the object again.
    isBuried_ = false;
    Unregister();
    Log::Info("{0} был выкопан!", gameObject().name);
    if (triggerCollider) triggerCollider->SetEnabled(true);
    LaunchOut();
    dugOut.Invoke(*this);
}

void DiggableObject::LaunchOut() {
    if (triggerCollider) triggerCollider->SetEnabled(true);
    if (!rb) rb = gameObject().GetComponent<Rigidbody>();
    if (!rb) rb = gameObject().AddComponent<Rigidbody>();
    // Must precede the impulse, since a kinematic body does not respond to forces. The speed
    // gained is impulse over mass: 5 on a 2 kg body gives 2.5 m/s.
    rb->SetKinematic(false);
    rb->SetUseGravity(true);
    rb->AddForce(Vector3::up() * kLaunchImpulse, ForceMode::Impulse);
    if (treasureIdentifier_)
        Preferences::SetInt(PreferenceKeys::TreasureLaunchedOut(treasureIdentifier_->UniqueID()), 1);
    wasThisObjectLaunchedOut_ = true;
}

}  // namespace loam::game
