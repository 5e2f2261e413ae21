/*
 * Keeps `current` on the latest world constructed, which Get and Find return, and passes stepping
 * and gravity on to the internal world.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/physics/internal/World.h"

namespace loam {

namespace {
PhysicsWorld* current = nullptr;
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<internal::World>()) {
    current = this;
}

PhysicsWorld::~PhysicsWorld() {
    // A newer world may have taken over the pointer; clearing it then would hide that one from
    // Find.
    if (current == this) current = nullptr;
}

PhysicsWorld& PhysicsWorld::Get() {
    if (current) return *current;
    return Engine::Current().AddSubsystem<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::Find() {
    return current;
}

void PhysicsWorld::FixedStep(float dt) {
    impl_->Step(dt);
}

Vector3 PhysicsWorld::gravity() const {
    return impl_->gravity();
}
void PhysicsWorld::SetGravity(Vector3 g) {
    impl_->SetGravity(g);
}
bool PhysicsWorld::locked() const {
    return impl_->locked();
}

}  // namespace loam
