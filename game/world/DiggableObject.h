#pragma once
// The buried / dug-out state of a treasure and its jump out of the ground.
//
// While buried the object is kinematic without gravity and not selectable. The dug-out test: there
// is terrain straight below the object ("above": a ray down hits the "terrain" layer, or the voxels
// below are solid) while the sphere of `checkRadius` at the position plus `checkRadiusPosition`
// is free of it ("free": its centre is not inside the solid ground and it touches nothing on that
// layer). The ground counts as solid because the terrain's collision is only its surface: a
// sphere deep in the ground touches no triangle, and a dig jumps past the surface in one step.
// A buried object whose sphere touched terrain at its previous test and is free now, with terrain
// below, is dug out: it is flung up (impulse 5 along +Y), its trigger collider is switched on, its
// name is logged with " был выкопан!" and the preference "<id>LaunchedOut" is set. An object that
// jumped out in an earlier run needs no earlier touching test: once free with terrain below it
// jumps again (the terrain facility restores the dug terrain at load). Dynamite calls OnDugOut
// directly, buried or not.
//
// The test runs only for objects within kCheckDistance of the player, every frame; the objects
// are found through BuriedObjectsGrid, so objects far away cost nothing. A buried object stays
// where it was placed (the grid keeps its cell); once dug out it leaves the grid.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/terrain/VoxelTerrain.h"

namespace loam::game {

class TreasureIdentifier;
class BuriedObjectsGrid;

class DiggableObject : public Component {
    LOAM_COMPONENT(DiggableObject)
public:
    static constexpr float kCheckDistance = 25;  // metres from the player
    static constexpr float kLaunchImpulse = 5;   // newton-seconds, straight up

    // Set in the scene. Without a terrain the object is never dug out by digging.
    Ref<terrain::VoxelTerrain> terrain;
    float checkRadius = 0.2f;
    Vector3 checkRadiusPosition;  // offset of the test sphere, world axes
    Ref<Collider> triggerCollider;
    // The object's own rigid body, or one added at scene start.
    Ref<Rigidbody> rb;

    bool isBuried() const { return isBuried_; }
    bool wasThisObjectTouchingGround() const { return wasThisObjectTouchingGround_; }
    bool wasThisObjectLaunchedOut() const { return wasThisObjectLaunchedOut_; }

    // The dug-out test (see above). The grid calls it for objects near the player.
    void CheckIfDugOut();
    // The object leaves the ground now (its own test, or a blast).
    void OnDugOut();
    // The jump itself.
    void LaunchOut();

    // Raised by OnDugOut (effects, sound).
    Event<DiggableObject&> dugOut;

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class BuriedObjectsGrid;
    void Register();
    void Unregister();
    bool TouchesTerrain(Vector3 center) const;
    bool TerrainBelow(Vector3 position) const;

    Ref<TreasureIdentifier> treasureIdentifier_;
    Ref<BuriedObjectsGrid> grid_;
    bool isBuried_ = true;
    bool wasThisObjectTouchingGround_ = false;
    bool wasThisObjectLaunchedOut_ = false;
    // Place in BuriedObjectsGrid while registered (cell key and index), for O(1) removal.
    bool inGrid_ = false;
    long long gridCell_ = 0;
    size_t gridIndex_ = 0;
};

}  // namespace loam::game
