#pragma once
// A wheeled machine on ray-cast wheels (Bullet's raycast vehicle), with up to two driven joints (a
// lift arm and a bucket on its end).
//
// Put it on the object of a dynamic Rigidbody: the chassis. The body's origin is its centre of mass
// (place the chassis colliders above it, as children with offsets, for a low centre of mass). Each
// wheel is a ray cast down from its connection point, in the chassis frame, against `groundMask`
// only: a wheel never stands on the machine's own parts, on soil pieces or on the player. The
// suspension is a spring and damper per wheel whose force is capped by `maxSuspensionForce`
// newtons; the tyres grip up to `frictionSlip` times the wheel's load.
//
// Driving (all inputs are set by the game; they stay until changed):
//   SetDrive(throttle, steer): throttle -1..1 (negative: reverse), steer -1..1 (positive: right).
//   Throttle against the current motion brakes first; with no throttle the drive holds back with
//   `engineBraking` and, below `parkingSpeed`, holds still with `parkingBrake` (also on slopes).
//   SetBrake(0..1) adds the service brake. Steering turns the front wheels one way and the rear
//   wheels the other (per wheel `steer` factor), moving at `steerSpeed` towards the input.
//   The engine force fades out as the speed nears the limit: `topSpeed` forward, `reverseSpeed`
//   backward, `diggingSpeed` while SetDigging(true).
// Joints: each turns its pivot about the pivot's local X axis (positive angle = the arm up, the
// bucket tipped forward), at `speed` degrees per second times the input, within its limits.
// With `bucketKeepsLevel` the bucket's angle is measured against the chassis rather than the arm
// (a parallel linkage): lifting the arm does not tip the bucket.
//
// Everything runs on the main thread. FixedUpdate moves the joints; the physics step, right
// after its pose sync, applies the steering, engine and brakes and casts the wheels (a world step
// hook), then moves the chassis; Update draws the wheels (turning and steering, each at its
// suspension's length). Angles are degrees, speeds metres per second, forces newtons.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"
#include "engine/physics/LayerMask.h"

namespace loam {

class Rigidbody;
namespace internal {
class VehicleState;
}

struct VehicleWheel {
    Vector3 connection;     // chassis frame: top of the suspension (the ray starts here)
    float radius = 0.5f;    // metres
    float steer = 0;        // +1 turns with the steering, -1 against it, 0 fixed
    bool driven = true;     // the engine force goes to the driven wheels, shared equally
    Ref<Transform> visual;  // a child of the chassis object, drawn at the wheel's pose
};

struct VehicleJoint {
    Ref<Transform> pivot;  // turned about its local X axis; null: no joint
    float minAngle = 0;    // degrees
    float maxAngle = 0;
    float speed = 30;  // degrees per second at full input
    float angle = 0;   // degrees, the current angle (set it before creation for the start pose)
};

class VehicleController : public Component {
    LOAM_COMPONENT(VehicleController)
public:
    VehicleController();
    ~VehicleController() override;

    // ---- Set in the scene (before creation) ----
    std::vector<VehicleWheel> wheels;
    float suspensionRestLength = 0.4f;  // metres from the connection point to the wheel's centre
    float suspensionTravel = 0.3f;      // metres the wheel may drop below its rest position
    float suspensionStiffness = 30;     // spring per unit of chassis mass, 1/s²
    float dampingCompression = 2.5f;    // per unit of chassis mass, 1/s
    float dampingRelaxation = 3.5f;
    float maxSuspensionForce = 60000;     // newtons per wheel: above mass × g / wheels, with headroom
    float frictionSlip = 1.4f;            // grip: the most a tyre holds, times its load
    float rollInfluence = 0.2f;           // 0..1: how much side grip rolls the chassis
    float engineForce = 30000;            // newtons at full throttle, all driven wheels together
    float brakeForce = 40000;             // newtons at full brake, all wheels together
    float rollingResistance = 2500;       // newtons, always against the rolling
    float engineBraking = 20000;          // newtons against the rolling with no throttle (hydrostatic drive)
    float parkingBrake = 60000;           // newtons holding the machine still with no throttle
    float parkingSpeed = 0.4f;            // m/s below which the parking brake holds
    float topSpeed = 5.6f;                // m/s forward (20 km/h)
    float reverseSpeed = 3.0f;            // m/s backward
    float diggingSpeed = 1.6f;            // m/s either way while digging
    float maxSteerAngle = 24;             // degrees at full steering, per steered wheel
    float steerSpeed = 60;                // degrees per second
    float movingForwardThreshold = 0.1f;  // m/s of forward speed that counts as moving forward
    LayerMask groundMask =
        LayerMask::FromLayer(LayerMask::kDefault) | LayerMask::FromLayer(LayerMask::kTerrain);
    VehicleJoint arm;
    VehicleJoint bucket;
    bool bucketKeepsLevel = true;

    // ---- Input ----
    void SetDrive(float throttle, float steer);
    void SetBrake(float brake);
    void SetArmInput(float input);     // -1 lowers, +1 raises
    void SetBucketInput(float input);  // -1 curls back, +1 tips forward
    void SetDigging(bool digging) { digging_ = digging; }
    // Drops every input (no one drives): the machine rolls out and parks.
    void ReleaseInputs();

    float throttle() const { return throttle_; }
    float steerInput() const { return steerInput_; }
    float armInput() const { return armInput_; }
    float bucketInput() const { return bucketInput_; }
    bool digging() const { return digging_; }

    // ---- State ----
    // Speed along the chassis's forward axis, m/s (negative backward).
    float ForwardSpeed() const;
    // Forward speed above movingForwardThreshold.
    bool IsMovingForward() const;
    // The chassis body's velocity (world axes, m/s).
    Vector3 velocity() const;
    float armAngle() const { return arm.angle; }
    float bucketAngle() const { return bucket.angle; }
    // The steering angle now, degrees (positive: turning right).
    float steerAngle() const { return steerAngle_; }
    int wheelCount() const { return static_cast<int>(wheels.size()); }
    bool WheelGrounded(int index) const;
    // Metres from the connection point to the wheel's centre now.
    float WheelSuspensionLength(int index) const;
    // Degrees the wheel has turned about its axle since the start.
    float WheelSpin(int index) const;
    // Wheels on the ground now.
    int GroundedWheels() const;

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;

private:
    // The Bullet side (in the .cpp): steps the wheels from the world's step hook with these.
    friend class internal::VehicleState;
    struct DriveForces {
        float drive = 0;  // newtons, all driven wheels together
        float brake = 0;  // newtons, all wheels together
    };
    DriveForces ComputeDriveForces() const;
    // Moves the steering toward the input; the angle now, degrees.
    float NextSteerAngle(float dt);
    // No throttle, (nearly) stopped, every wheel on the ground.
    bool Parked() const;
    void MoveJoints(float dt);
    void ApplyJointPoses();
    void DrawWheels();

    Rigidbody* chassis_ = nullptr;
    std::unique_ptr<internal::VehicleState> state_;
    float throttle_ = 0, steerInput_ = 0, brake_ = 0, armInput_ = 0, bucketInput_ = 0;
    float steerAngle_ = 0;
    bool digging_ = false;
    std::vector<float> spin_;
};

}  // namespace loam
