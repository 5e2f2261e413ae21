#pragma once
// A character controller: a kinematic upright capsule moved only by Move. Gravity and jumping are
// the owner's business (pass them in the displacement).
//
// Move(displacement) sweeps the capsule through the world (non-trigger colliders of every layer),
// slides along what it hits, climbs steps up to stepOffset (only from the ground), treats surfaces
// steeper than slopeLimit as walls and reports what it touched in CollisionFlags. It keeps
// skinWidth between itself and surfaces. The capsule is a collider of the world too: rays and
// overlaps find it, dynamic bodies bounce off it.
// Switched off (disabled or its object inactive), it is out of the world and Move does nothing;
// the owner may then set the transform freely (teleport); switched on again it continues from
// wherever its object is. It also reads its position from the transform at every Move, so a
// transform set while it is on counts as a teleport as well.
#include <cstdint>

#include "engine/physics/Collider.h"

namespace loam {

enum CollisionFlags : uint8_t {
    kCollisionNone = 0,
    kCollisionSides = 1,
    kCollisionAbove = 2,
    kCollisionBelow = 4,
};

class CharacterController : public Collider {
    LOAM_COMPONENT(CharacterController)
public:
    ColliderKind kind() const override { return ColliderKind::Character; }

    float radius() const { return radius_; }
    float height() const { return height_; }  // full height, at least 2 × radius
    void SetRadius(float radius);
    void SetHeight(float height);

    float slopeLimit = 45.0f;      // degrees from horizontal that still count as ground
    float stepOffset = 0.3f;       // metres; a ledge up to this height is climbed
    float skinWidth = 0.02f;       // metres kept between the capsule and surfaces
    float minMoveDistance = 0.0f;  // moves shorter than this (metres) are skipped

    // Moves by `displacement` (world metres) and returns the flags of this move.
    uint8_t Move(Vector3 displacement);

    bool isGrounded() const { return (collisionFlags_ & kCollisionBelow) != 0; }
    uint8_t collisionFlags() const { return collisionFlags_; }
    // The displacement the last Move achieved, divided by the frame's delta time (m/s).
    Vector3 velocity() const { return velocity_; }

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    uint8_t collisionFlags_ = kCollisionNone;
    Vector3 velocity_;
};

}  // namespace loam
