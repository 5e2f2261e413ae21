/*
 * Holds a body's settings in the component and passes them to a Bullet body that the physics world
 * manages. Setters store the value first, then call Changed, which has the world rebuild a body it
 * already holds. Velocities, forces and sleep skip the rebuild and act directly on the Bullet
 * object from ObjectOf; while there is none, velocities live in the component's own fields.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/Convert.h"
#include "engine/physics/internal/World.h"

namespace loam {

using internal::FromBt;
using internal::ToBt;

Rigidbody::~Rigidbody() {
    // Find rather than Get: Get would create a new world during teardown just to remove a body
    // from it.
    if (body_)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->impl().RemoveRigidbody(*this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().impl().AddRigidbody(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->impl().RemoveRigidbody(*this);
}

void Rigidbody::Changed() {
    // Outside the world there is nothing to rebuild; the new value just stays in its field.
    if (body_)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->impl().RebuildRigidbody(*this);
}

void Rigidbody::SetMass(float kg) {
    // The floor keeps the division by mass_ in AddForce finite: a mass of 0 becomes 1e-4.
    mass_ = std::max(kg, 1e-4f);
    Changed();
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    // Either way the body starts at rest in its new role.
    isKinematic_ = kinematic;
    velocity_ = angularVelocity_ = Vector3::zero();
    Changed();
}

void Rigidbody::SetUseGravity(bool gravity) {
    if (gravity == useGravity_) return;
    useGravity_ = gravity;
    Changed();
}

void Rigidbody::SetDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
    Changed();
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
    Changed();
}

void Rigidbody::SetCollisionGroup(int group) {
    if (group == collisionGroup_) return;
    collisionGroup_ = group;
    Changed();
}

void Rigidbody::SetContinuousCollision(bool on) {
    if (on == continuous_) return;
    continuous_ = on;
    Changed();
}

Vector3 Rigidbody::velocity() const {
    const btRigidBody* o = internal::World::ObjectOf(*this);
    return o ? FromBt(o->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(Vector3 v) {
    velocity_ = v;
    if (btRigidBody* o = internal::World::ObjectOf(*this); o && !isKinematic_) {
        o->setLinearVelocity(ToBt(v));
        // Bullet does not move a sleeping body, so without this the new velocity would have no
        // effect until something else woke it.
        o->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    const btRigidBody* o = internal::World::ObjectOf(*this);
    // Bullet works in radians per second: its 3.1416 reads here as about 180 degrees per second.
    return o ? FromBt(o->getAngularVelocity()) * Mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (btRigidBody* o = internal::World::ObjectOf(*this); o && !isKinematic_) {
        o->setAngularVelocity(ToBt(degreesPerSecond * Mathf::Deg2Rad));
        o->activate(true);
    }
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (isKinematic_) return;
    btRigidBody* o = internal::World::ObjectOf(*this);
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Acceleration:
            // Bullet applies accumulated forces over the next step and then clears them.
            if (o) {
                // Bullet divides the force by the mass, so an acceleration is multiplied by it
                // first: 5 m/s² on 10 kg is applied as 50 N.
                o->applyCentralForce(ToBt(mode == ForceMode::Force ? force : force * mass_));
                o->activate(true);
            }
            break;
        case ForceMode::Impulse:
        case ForceMode::VelocityChange:
            // Going through SetVelocity also works without a Bullet object, by changing the stored
            // velocity. An impulse of 20 on 4 kg adds 5 m/s.
            SetVelocity(velocity() + (mode == ForceMode::Impulse ? force / mass_ : force));
            break;
    }
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
    AddForce(transform().rotation() * force, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (isKinematic_) return;
    btRigidBody* o = internal::World::ObjectOf(*this);
    // Torque in every mode needs the Bullet object, so outside the world it is dropped, even
    // VelocityChange.
    if (!o) return;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            o->applyTorque(t);
            break;
        case ForceMode::Acceleration: {
            // deg/s² → the torque that gives it: I × α.
            const btVector3 alpha = t * Mathf::Deg2Rad;
            o->applyTorque(o->getInvInertiaTensorWorld().inverse() * alpha);
            break;
        }
        case ForceMode::Impulse:
            o->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            o->setAngularVelocity(o->getAngularVelocity() + t * Mathf::Deg2Rad);
            break;
    }
    o->activate(true);
}

bool Rigidbody::IsSleeping() const {
    const btRigidBody* o = internal::World::ObjectOf(*this);
    // Kinematic bodies and bodies without a Bullet object count as awake.
    return o && !isKinematic_ && !o->isActive();
}

void Rigidbody::WakeUp() {
    if (btRigidBody* o = internal::World::ObjectOf(*this)) o->activate(true);
}

void Rigidbody::Sleep() {
    if (btRigidBody* o = internal::World::ObjectOf(*this); o && !isKinematic_) {
        // Velocities are zeroed first, so that a body woken later starts from rest instead of
        // resuming its old motion.
        o->setLinearVelocity(btVector3(0, 0, 0));
        o->setAngularVelocity(btVector3(0, 0, 0));
        o->setActivationState(ISLAND_SLEEPING);
    }
}

}  // namespace loam
