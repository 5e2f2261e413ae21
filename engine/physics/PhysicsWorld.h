#pragma once
// The physics subsystem: one Bullet world per Engine. It is created by the first collider or
// rigid body that needs it (or explicitly with Engine::AddSubsystem<PhysicsWorld>()).
//
// Each fixed step (FixedStep, after FixedUpdate and the fixed-step tasks):
//   1. pose sync: static colliders, triggers and kinematic bodies take their objects' poses;
//      dynamic bodies whose transforms were set by hand are teleported there;
//   2. the Bullet step of dt seconds (the world is locked: adding or removing bodies, colliders or
//      shapes is refused with an error and carried out right after the step);
//   3. dynamic bodies write their objects' world poses;
//   4. contact begins found in the step are delivered (Component::OnContactBegin).
// Everything runs on the main thread.
#include <memory>

#include "engine/core/Subsystem.h"
#include "engine/core/Vector.h"

namespace loam {

namespace internal {
class World;
}

class PhysicsWorld : public Subsystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The running engine's world, created on first use. Needs a running Engine.
    static PhysicsWorld& Get();
    // The running engine's world, or null when there is none (or no engine).
    static PhysicsWorld* Find();

    void FixedStep(float dt) override;

    Vector3 gravity() const;
    void SetGravity(Vector3 g);
    // True during step 2 above.
    bool locked() const;

    // For engine/physics only (the Bullet world lives in there; see internal/World.h).
    internal::World& impl() { return *impl_; }

private:
    std::unique_ptr<internal::World> impl_;
};

}  // namespace loam
