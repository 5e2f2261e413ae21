/*
 * Stores the capsule's dimensions and carries out moves: the physics world sweeps the capsule, and
 * the result is written back to the transform, the collision flags and the velocity.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/World.h"

namespace loam {

void CharacterController::SetRadius(float radius) {
    radius_ = std::max(radius, 0.0f);
    ShapeChanged();
}

void CharacterController::SetHeight(float height) {
    height_ = std::max(height, 0.0f);
    ShapeChanged();
}

uint8_t CharacterController::Move(Vector3 displacement) {
    if (!inWorld()) {
        Log::Warning("CharacterController.Move on '{0}' while it is switched off; nothing moves", name());
        return kCollisionNone;
    }
    // A skipped move keeps the flags and velocity of the previous one, so a grounded character
    // stays grounded. At the default threshold of 0 nothing is skipped, not even a zero
    // displacement.
    if (displacement.magnitude() < minMoveDistance) return collisionFlags_;
    Transform& t = transform();
    const Vector3 start = t.position();
    uint8_t flags = kCollisionNone;
    const Vector3 end = PhysicsWorld::Get().impl().MoveCharacter(*this, displacement, flags);
    t.SetPosition(end);
    collisionFlags_ = flags;
    const float dt = Time::deltaTime();
    // Uses the distance achieved, not the one asked for: 0.1 m in a 0.02 s frame gives 5 m/s. A
    // zero frame time gives zero velocity instead of a division by zero.
    velocity_ = dt > 0 ? (end - start) / dt : Vector3::zero();
    return flags;
}

}  // namespace loam
