// The physics layer's vehicle on its own: a plain box chassis on four ray-cast wheels. What the
// wheels stand on (their layer mask), a chassis body rebuilt under a running vehicle, the collision
// group that keeps a machine's parts apart, and a vehicle set up without its body.
#include <gtest/gtest.h>

#include "engine/physics/VehicleController.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace loam::test {
namespace {

class VehicleTest : public PhysicsTest {
protected:
    // A 1000 kg box chassis whose origin is 0.8 m above the point `ground`.
    VehicleController* Car(Vector3 ground, LayerMask mask) {
        GameObject* go = Object("Car", ground + Vector3{0, 0.8f, 0}, LayerMask::kVehicle);
        GameObject* body = Object("CarBody", {}, LayerMask::kVehicle);
        body->transform().SetParent(&go->transform(), false);
        body->transform().SetLocalPosition({0, 0.3f, 0});
        body->AddComponent<BoxCollider>()->SetSize({1.6f, 0.6f, 3.6f});
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(1000);
        auto* v = go->AddComponent<VehicleController>();
        v->groundMask = mask;
        v->maxSuspensionForce = 20000;
        for (float x : {-0.8f, 0.8f})
            for (float z : {1.2f, -1.2f}) {
                VehicleWheel w;
                w.connection = {x, 0, z};
                w.radius = 0.4f;
                w.steer = z > 0 ? 1.0f : 0.0f;
                v->wheels.push_back(w);
            }
        v->suspensionRestLength = 0.4f;
        return v;
    }
    float Height(const VehicleController& v) const { return v.transform().position().y; }
};

// A slab on the soil-piece layer under the car: wheels that see only the terrain stand on the
// ground through it; wheels that see the slab's layer stand on it.
TEST_F(VehicleTest, WheelsStandOnlyOnTheirGroundLayers) {
    struct Case {
        LayerMask mask;
        float minHeight, maxHeight;
    };
    const LayerMask terrain = LayerMask::FromLayer(LayerMask::kTerrain);
    for (const Case c : {Case{terrain, 0.5f, 0.8f},
                         Case{terrain | LayerMask::FromLayer(LayerMask::kSoilPiece), 0.9f, 1.2f}}) {
        SCOPED_TRACE(c.mask.value);
        StartEngine();
        engine->AddSubsystem<PhysicsWorld>();
        scene().Begin();
        Ground("Ground", 20, 1.0f);
        Box("Slab", {0, 0.2f, 0}, {3, 0.4f, 4}, LayerMask::kSoilPiece);
        VehicleController* v = Car({0, 0.4f, 0}, c.mask);
        StepPhysics(100);
        EXPECT_EQ(v->GroundedWheels(), 4);
        EXPECT_GT(Height(*v), c.minHeight);
        EXPECT_LT(Height(*v), c.maxHeight);
    }
}

// A collider added to the chassis rebuilds its Bullet body while the vehicle runs: the vehicle
// moves over to the new body and keeps driving.
TEST_F(VehicleTest, KeepsDrivingWhenTheChassisBodyIsRebuilt) {
    Ground("Ground", 60, 1.0f);
    VehicleController* v = Car({}, LayerMask::FromLayer(LayerMask::kTerrain));
    v->engineForce = 3000;  // 3 m/s², far from any speed limit in these 2 s
    v->topSpeed = 30;
    StepPhysics(50);
    v->SetDrive(1, 0);
    StepPhysics(50);
    const float speed = v->ForwardSpeed();
    EXPECT_GT(speed, 1);
    GameObject* extra = Object("Bumper", {}, LayerMask::kVehicle);
    extra->transform().SetParent(&v->transform(), false);
    extra->transform().SetLocalPosition({0, 0.5f, 1.9f});
    extra->AddComponent<BoxCollider>()->SetSize({1.6f, 0.3f, 0.2f});
    StepPhysics(50);
    EXPECT_EQ(v->GroundedWheels(), 4);
    EXPECT_GT(v->ForwardSpeed(), speed) << "still driven";
}

// The parts of one machine share a collision group and pass through each other; other bodies
// collide with them as usual.
TEST_F(VehicleTest, BodiesOfOneCollisionGroupNeverCollide) {
    struct Case {
        int kinematicGroup, fallingGroup;
        bool rests;
    };
    for (const Case c : {Case{0, 0, true}, Case{1, 1, false}, Case{1, 2, true}, Case{1, 0, true}}) {
        SCOPED_TRACE(testing::Message() << c.kinematicGroup << " / " << c.fallingGroup);
        StartEngine();
        engine->AddSubsystem<PhysicsWorld>();
        scene().Begin();
        BoxCollider* arm = Box("Arm", {0, 1, 0}, {2, 0.2f, 2});
        auto* armBody = arm->gameObject().AddComponent<Rigidbody>();
        armBody->SetKinematic(true);
        armBody->SetCollisionGroup(c.kinematicGroup);
        BoxCollider* box = Box("Falling", {0, 2, 0}, {0.5f, 0.5f, 0.5f});
        auto* body = box->gameObject().AddComponent<Rigidbody>();
        body->SetCollisionGroup(c.fallingGroup);
        StepPhysics(100);
        EXPECT_EQ(box->transform().position().y > 1, c.rests) << box->transform().position().y;
    }
}

TEST_F(VehicleTest, WithoutARigidbodyItReportsAndStaysOff) {
    auto* v = Object("NoBody")->AddComponent<VehicleController>();
    StepPhysics();
    EXPECT_FALSE(v->enabled());
    EXPECT_TRUE(
        Log::Contains("VehicleController on 'NoBody' needs a Rigidbody on the same object", LogLevel::Error));
    EXPECT_FALSE(v->IsMovingForward());
}

}  // namespace
}  // namespace loam::test
