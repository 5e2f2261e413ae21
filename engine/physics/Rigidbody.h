#pragma once
// A rigid body: makes its object, with the colliders on it and on its children (those without a
// Rigidbody of their own), one simulated body.
//
// Dynamic (the default): the physics step moves it and writes its object's world pose after the
// step; setting the object's transform by hand teleports it (velocity kept). Kinematic: it follows
// its object's pose before each step, pushes dynamic bodies and is not moved by forces.
// The body's frame is its object's: the centre of mass is the object's origin (offset child
// colliders to move it), inertia comes from the shapes.
// Units: kilograms, metres, seconds; angular velocity in degrees per second (world axes).
// Continuous collision is on by default: a body that moves more than half its smallest extent in
// one step is swept, so small fast bodies do not pass through thin geometry.
#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace loam {

namespace internal {
struct BodyProxy;
class World;
}  // namespace internal

enum class ForceMode {
    Force,           // newtons, applied over the next step: Δv = F / mass × dt
    Acceleration,    // m/s², over the next step, mass ignored: Δv = a × dt
    Impulse,         // newton-seconds, now: Δv = J / mass
    VelocityChange,  // m/s, now, mass ignored: Δv = v
};

class Rigidbody : public Component {
    LOAM_COMPONENT(Rigidbody)
public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float kg);  // clamped to at least 1e-4
    bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool gravity);
    // Linear drag, 1/s: without other forces the speed falls by the factor 1 / (1 + drag × dt) per step.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool continuousCollision() const { return continuous_; }
    void SetContinuousCollision(bool on);
    // Bodies that share a non-zero group never collide with each other (the parts of one machine:
    // a vehicle's chassis and its arm and bucket). 0, the default, collides with everything.
    int collisionGroup() const { return collisionGroup_; }
    void SetCollisionGroup(int group);

    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    Vector3 angularVelocity() const;  // degrees per second
    void SetAngularVelocity(Vector3 degreesPerSecond);

    // Forces on the centre of mass, in world axes (AddRelativeForce: in the object's own axes).
    // Ignored by kinematic bodies.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // Torque in world axes: Force / Impulse in N·m (N·m·s), Acceleration / VelocityChange in deg/s²
    // (deg/s), each as for AddForce.
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    bool inWorld() const { return body_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class internal::World;
    void Changed();  // a property of the body changed: the world rebuilds it now

    internal::BodyProxy* body_ = nullptr;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    bool continuous_ = true;
    int collisionGroup_ = 0;
    // Velocities while the body is not in the world (set before creation, kept across a disable).
    Vector3 velocity_;
    Vector3 angularVelocity_;
};

}  // namespace loam
