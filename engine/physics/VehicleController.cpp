#include "engine/physics/VehicleController.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/Convert.h"
#include "engine/physics/internal/World.h"

namespace loam {

namespace internal {

namespace {

// The wheels' rays see only the ground layers, never the chassis itself nor triggers. Bullet
// treats whatever a wheel stands on as fixed ground.
class MaskedRaycaster : public btVehicleRaycaster {
public:
    MaskedRaycaster(btCollisionWorld& world, const btCollisionObject* self, uint32_t mask)
        : world_(world), self_(self), mask_(mask) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Callback : btCollisionWorld::ClosestRayResultCallback {
            Callback(const btVector3& a, const btVector3& b, const btCollisionObject* self, uint32_t mask)
                : ClosestRayResultCallback(a, b), self(self) {
                m_collisionFilterGroup = -1;
                m_collisionFilterMask = static_cast<int>(mask);
            }
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                if ((proxy->m_collisionFilterGroup & m_collisionFilterMask) == 0) return false;
                const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                return o != self && o->hasContactResponse();
            }
            const btCollisionObject* self;
        } cb(from, to, self_, mask_);
        world_.rayTest(from, to, cb);
        if (!cb.hasHit()) return nullptr;
        btVector3 normal = cb.m_hitNormalWorld;
        if (normal.length2() < btScalar(1e-12)) return nullptr;
        normal.normalize();
        // Triangles are hit from both sides: the normal must face the wheel.
        if (normal.dot(to - from) > 0) normal = -normal;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = normal;
        result.m_distFraction = cb.m_closestHitFraction;
        return const_cast<btCollisionObject*>(cb.m_collisionObject);
    }

private:
    btCollisionWorld& world_;
    const btCollisionObject* self_;
    uint32_t mask_;
};

}  // namespace

// The Bullet side of one vehicle. It steps the wheels from the world's step hook, right before
// Bullet steps, so the chassis body it drives is always the current one: when the chassis's
// Bullet body is rebuilt (a collider added to it), a new raycast vehicle is made on the new body.
class VehicleState : public StepHook {
public:
    VehicleState(World& world, VehicleController& owner) : world_(world), owner_(owner) {
        world.AddStepHook(*this);
    }
    ~VehicleState() override { world_.RemoveStepHook(*this); }
    VehicleState(const VehicleState&) = delete;

    // Steering, engine and brakes, then the wheels' rays, suspension and grip.
    void BeforeStep(float dt) override;

    const btWheelInfo* Wheel(int index) const {
        return vehicle_ && index >= 0 && index < vehicle_->getNumWheels() ? &vehicle_->getWheelInfo(index)
                                                                          : nullptr;
    }

    // The vehicle on `body`, made anew when the body is another one.
    btRaycastVehicle& On(btRigidBody& body, const VehicleController& v) {
        if (vehicle_ && body_ == &body) return *vehicle_;
        body_ = &body;
        raycaster_ = std::make_unique<MaskedRaycaster>(world_.bullet(), &body, v.groundMask.value);
        btRaycastVehicle::btVehicleTuning tuning;
        tuning.m_suspensionStiffness = v.suspensionStiffness;
        tuning.m_suspensionCompression = v.dampingCompression;
        tuning.m_suspensionDamping = v.dampingRelaxation;
        tuning.m_maxSuspensionTravelCm = v.suspensionTravel * 100;
        tuning.m_frictionSlip = v.frictionSlip;
        tuning.m_maxSuspensionForce = v.maxSuspensionForce;
        vehicle_ = std::make_unique<btRaycastVehicle>(tuning, &body, raycaster_.get());
        // Our frame: X right, Y up, Z forward. Bullet's maths runs on the same numbers, so the axle
        // pointing left makes Bullet's "forward" (up × axle) the chassis's +Z.
        vehicle_->setCoordinateSystem(0, 1, 2);
        for (const VehicleWheel& w : v.wheels) {
            btWheelInfo& info =
                vehicle_->addWheel(ToBt(w.connection), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                   v.suspensionRestLength, w.radius, tuning, w.steer > 0);
            info.m_rollInfluence = v.rollInfluence;
        }
        return *vehicle_;
    }

private:
    static void HoldStill(btRaycastVehicle& v, btRigidBody& body);

    World& world_;
    VehicleController& owner_;
    btRigidBody* body_ = nullptr;
    std::unique_ptr<MaskedRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
};

}  // namespace internal

namespace {

const btWheelInfo* Wheel(const std::unique_ptr<internal::VehicleState>& state, int index) {
    return state ? state->Wheel(index) : nullptr;
}

}  // namespace

VehicleController::VehicleController() = default;
VehicleController::~VehicleController() = default;

void VehicleController::SetDrive(float throttle, float steer) {
    throttle_ = Mathf::Clamp(std::isfinite(throttle) ? throttle : 0.0f, -1.0f, 1.0f);
    steerInput_ = Mathf::Clamp(std::isfinite(steer) ? steer : 0.0f, -1.0f, 1.0f);
}

void VehicleController::SetBrake(float brake) {
    brake_ = Mathf::Clamp(std::isfinite(brake) ? brake : 0.0f, 0.0f, 1.0f);
}

void VehicleController::SetArmInput(float input) {
    armInput_ = Mathf::Clamp(std::isfinite(input) ? input : 0.0f, -1.0f, 1.0f);
}

void VehicleController::SetBucketInput(float input) {
    bucketInput_ = Mathf::Clamp(std::isfinite(input) ? input : 0.0f, -1.0f, 1.0f);
}

void VehicleController::ReleaseInputs() {
    throttle_ = steerInput_ = brake_ = armInput_ = bucketInput_ = 0;
}

float VehicleController::ForwardSpeed() const {
    return Vector3::Dot(velocity(), transform().forward());
}

bool VehicleController::IsMovingForward() const {
    return ForwardSpeed() > movingForwardThreshold;
}

Vector3 VehicleController::velocity() const {
    return chassis_ ? chassis_->velocity() : Vector3::zero();
}

bool VehicleController::WheelGrounded(int index) const {
    const btWheelInfo* w = Wheel(state_, index);
    return w && w->m_raycastInfo.m_isInContact;
}

float VehicleController::WheelSuspensionLength(int index) const {
    const btWheelInfo* w = Wheel(state_, index);
    return w ? w->m_raycastInfo.m_suspensionLength : suspensionRestLength;
}

float VehicleController::WheelSpin(int index) const {
    return index >= 0 && index < static_cast<int>(spin_.size()) ? spin_[index] : 0.0f;
}

int VehicleController::GroundedWheels() const {
    int n = 0;
    for (int i = 0; i < wheelCount(); ++i)
        n += WheelGrounded(i) ? 1 : 0;
    return n;
}

void VehicleController::OnStart() {
    spin_.assign(wheels.size(), 0.0f);
    arm.angle = Mathf::Clamp(arm.angle, arm.minAngle, arm.maxAngle);
    bucket.angle = Mathf::Clamp(bucket.angle, bucket.minAngle, bucket.maxAngle);
    ApplyJointPoses();
    chassis_ = gameObject().GetComponent<Rigidbody>();
    if (!chassis_) {
        Log::Error("VehicleController on '{0}' needs a Rigidbody on the same object", gameObject().name);
        SetEnabled(false);
        return;
    }
    state_ = std::make_unique<internal::VehicleState>(PhysicsWorld::Get().impl(), *this);
    DrawWheels();
}

void VehicleController::OnEnable() {
    if (started() && chassis_ && !state_)
        state_ = std::make_unique<internal::VehicleState>(PhysicsWorld::Get().impl(), *this);
}

void VehicleController::OnDisable() {
    state_.reset();
}

void VehicleController::FixedUpdate() {
    const float dt = Time::fixedDeltaTime();
    MoveJoints(dt);
    const float speed = ForwardSpeed();
    for (size_t i = 0; i < spin_.size(); ++i)
        spin_[i] =
            Mathf::Repeat(spin_[i] + speed * dt / std::max(wheels[i].radius, 0.01f) * Mathf::Rad2Deg, 360);
}

namespace internal {

void VehicleState::BeforeStep(float dt) {
    VehicleController& c = owner_;
    btRigidBody* body = c.chassis_ ? World::ObjectOf(*c.chassis_) : nullptr;
    if (!body || c.chassis_->isKinematic()) return;
    btRaycastVehicle& v = On(*body, c);
    // A sleeping chassis would ignore the engine: the vehicle never sleeps.
    if (body->getActivationState() != DISABLE_DEACTIVATION) body->forceActivationState(DISABLE_DEACTIVATION);
    const float steer = c.NextSteerAngle(dt);
    for (int i = 0; i < v.getNumWheels() && i < c.wheelCount(); ++i)
        v.setSteeringValue(steer * c.wheels[i].steer * Mathf::Deg2Rad, i);
    const VehicleController::DriveForces f = c.ComputeDriveForces();
    int driven = 0;
    for (const VehicleWheel& w : c.wheels)
        driven += w.driven ? 1 : 0;
    const int n = std::min(v.getNumWheels(), c.wheelCount());
    for (int i = 0; i < n; ++i) {
        v.applyEngineForce(c.wheels[i].driven && driven > 0 ? f.drive / static_cast<float>(driven) : 0.0f, i);
        // Bullet's brake is the most impulse a wheel's rolling friction may apply in one step.
        v.setBrake(f.brake / static_cast<float>(n) * dt, i);
    }
    // The wheels' grip cancels the chassis's velocity here, before the step; the step then adds
    // gravity's pull and moves the body with it, so a parked machine would creep down a slope by
    // g·sin(slope)·dt² a step. Gripping against the velocity gravity is about to give (added here
    // and taken away again after) holds it still.
    const btVector3 pull = body->getGravity() * dt;
    body->setLinearVelocity(body->getLinearVelocity() + pull);
    if (c.Parked()) HoldStill(v, *body);
    v.updateVehicle(dt);
    body->setLinearVelocity(body->getLinearVelocity() - pull);
}

void VehicleState::HoldStill(btRaycastVehicle& v, btRigidBody& body) {
    // Standing on its braked wheels: the tyres' static grip keeps the chassis from sliding along
    // the ground and from turning on it, on any slope it can climb (steeper than ~35° it slides).
    btVector3 normal(0, 0, 0);
    for (int i = 0; i < v.getNumWheels(); ++i)
        normal += v.getWheelInfo(i).m_raycastInfo.m_contactNormalWS;
    if (normal.length2() < btScalar(1e-6)) return;
    normal.normalize();
    if (normal.y() < btScalar(0.82)) return;
    const btVector3 lin = body.getLinearVelocity();
    body.setLinearVelocity(normal * lin.dot(normal));
    const btVector3 ang = body.getAngularVelocity();
    body.setAngularVelocity(ang - normal * ang.dot(normal));
}

}  // namespace internal

bool VehicleController::Parked() const {
    return throttle_ == 0 && std::fabs(ForwardSpeed()) < parkingSpeed && GroundedWheels() == wheelCount() &&
           wheelCount() > 0;
}

void VehicleController::Update() {
    DrawWheels();
}

void VehicleController::MoveJoints(float dt) {
    auto move = [dt](VehicleJoint& j, float input) {
        if (!j.pivot || input == 0) return false;
        const float next = Mathf::Clamp(j.angle + input * j.speed * dt, j.minAngle, j.maxAngle);
        if (next == j.angle) return false;
        j.angle = next;
        return true;
    };
    const bool armMoved = move(arm, armInput_);
    const bool bucketMoved = move(bucket, bucketInput_);
    if (armMoved || bucketMoved) ApplyJointPoses();
}

void VehicleController::ApplyJointPoses() {
    // Positive angles: the arm up (a negative turn about X in our frame), the bucket tipped
    // forward (a positive turn).
    if (arm.pivot) arm.pivot->SetLocalRotation(Quaternion::Euler(-arm.angle, 0, 0));
    if (bucket.pivot) {
        const float relative = bucketKeepsLevel && arm.pivot ? bucket.angle + arm.angle : bucket.angle;
        bucket.pivot->SetLocalRotation(Quaternion::Euler(relative, 0, 0));
    }
}

float VehicleController::NextSteerAngle(float dt) {
    steerAngle_ = Mathf::MoveTowards(steerAngle_, steerInput_ * maxSteerAngle, steerSpeed * dt);
    return steerAngle_;
}

VehicleController::DriveForces VehicleController::ComputeDriveForces() const {
    const float speed = ForwardSpeed();
    const float limit = digging_ ? std::min(diggingSpeed, throttle_ >= 0 ? topSpeed : reverseSpeed)
                                 : (throttle_ >= 0 ? topSpeed : reverseSpeed);
    // Throttle against the motion is a brake until the machine has (nearly) stopped.
    const bool against = (throttle_ > 0 && speed < -parkingSpeed) || (throttle_ < 0 && speed > parkingSpeed);
    DriveForces f;
    f.brake = rollingResistance + brake_ * brakeForce;
    if (against) {
        f.brake += std::fabs(throttle_) * brakeForce;
    } else if (throttle_ != 0) {
        // Full force up to 85 % of the limit, fading to none at the limit.
        const float along = speed * Mathf::Sign(throttle_);
        const float fade = Mathf::Clamp01((limit - along) / std::max(0.15f * limit, 0.01f));
        f.drive = throttle_ * engineForce * fade;
    } else {
        f.brake += std::fabs(speed) < parkingSpeed ? parkingBrake : engineBraking;
    }
    return f;
}

void VehicleController::DrawWheels() {
    for (int i = 0; i < wheelCount(); ++i) {
        const VehicleWheel& w = wheels[i];
        if (!w.visual) continue;
        const float length = WheelSuspensionLength(i);
        w.visual->SetLocalPosition(w.connection + Vector3{0, -length, 0});
        w.visual->SetLocalRotation(Quaternion::Euler(WheelSpin(i), steerAngle_ * w.steer, 0));
    }
}

}  // namespace loam
