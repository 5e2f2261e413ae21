// The wheel loader as the game builds it, driven on test ground: speed, brakes, steering, rest on
// slopes, chunk seams and collider swaps, the moving-forward answer, the arm and bucket joints.
#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "tests/game/loader/LoaderFixture.h"

namespace loam::test {
namespace {

float Signed(float deg) {
    const float a = Mathf::Repeat(deg, 360);
    return a > 180 ? a - 360 : a;
}

TEST_F(LoaderTest, RestsOnItsWheelsAtTheBuiltHeight) {
    Ground({}, 40, 2.0f);
    content::LoaderParts p = Loader();
    EXPECT_EQ(p.vehicle->GroundedWheels(), 4);
    EXPECT_NEAR(Position(p).y, content::kLoaderRestHeight, 0.05f);
    EXPECT_NEAR(p.vehicle->ForwardSpeed(), 0, 0.01f);
}

TEST_F(LoaderTest, FullThrottleReachesNearTopSpeedStraightAhead) {
    Ground({}, 80, 2.0f);
    content::LoaderParts p = Loader();
    const float top = p.vehicle->topSpeed;
    p.vehicle->SetDrive(1, 0);
    Seconds(6);
    EXPECT_GT(p.vehicle->ForwardSpeed(), 0.93f * top);
    EXPECT_LT(p.vehicle->ForwardSpeed(), 1.02f * top);
    EXPECT_GT(Position(p).z, 25);
    EXPECT_NEAR(Position(p).x, 0, 0.2f) << "it drives straight";
    EXPECT_NEAR(Signed(Yaw(p)), 0, 1);
    EXPECT_TRUE(p.vehicle->IsMovingForward());
    EXPECT_GT(p.vehicle->WheelSpin(0) + p.vehicle->WheelSpin(3), 0) << "the wheels are drawn turning";
}

TEST_F(LoaderTest, ReverseIsSlowerAndNotMovingForward) {
    Ground({}, 60, 2.0f);
    content::LoaderParts p = Loader();
    p.vehicle->SetDrive(-1, 0);
    Seconds(5);
    EXPECT_LT(p.vehicle->ForwardSpeed(), -0.9f * p.vehicle->reverseSpeed);
    EXPECT_GT(p.vehicle->ForwardSpeed(), -1.02f * p.vehicle->reverseSpeed);
    EXPECT_LT(Position(p).z, -8);
    EXPECT_FALSE(p.vehicle->IsMovingForward());
}

TEST_F(LoaderTest, DiggingHoldsAGentleSpeed) {
    Ground({}, 60, 2.0f);
    content::LoaderParts p = Loader();
    p.vehicle->SetDigging(true);
    p.vehicle->SetDrive(1, 0);
    Seconds(4);
    EXPECT_NEAR(p.vehicle->ForwardSpeed(), p.vehicle->diggingSpeed, 0.15f);
    EXPECT_TRUE(p.vehicle->IsMovingForward());
}

// Stopping from top speed: with the brake, and by pulling the stick back (a brake until stopped).
TEST_F(LoaderTest, BrakeOrOpposedThrottleStopsItWithinAFewMetres) {
    struct Case {
        const char* name;
        float throttle, brake;
    };
    for (const Case c : {Case{"brake", 0, 1}, Case{"stick back", -1, 0}}) {
        SCOPED_TRACE(c.name);
        Fresh();
        Ground({}, 80, 2.0f);
        content::LoaderParts p = Loader();
        p.vehicle->SetDrive(1, 0);
        Seconds(5);
        const float from = Position(p).z;
        p.vehicle->SetDrive(c.throttle, 0);
        p.vehicle->SetBrake(c.brake);
        int steps = 0;
        while (p.vehicle->ForwardSpeed() > 0.05f && steps < 500) {
            StepPhysics();
            ++steps;
        }
        EXPECT_LT(steps * 0.02f, 2.5f) << "seconds to stop";
        EXPECT_LT(Position(p).z - from, 6.0f) << "metres to stop";
        EXPECT_LT(std::fabs(Signed(p.root->transform().eulerAngles().x)), 6) << "no nose-over";
        EXPECT_EQ(p.vehicle->GroundedWheels(), 4);
    }
}

// Steering right turns the heading clockwise seen from above (yaw grows), left the other way; the
// front wheels steer one way and the rear ones the other.
TEST_F(LoaderTest, SteeringTurnsBothWaysWithoutTipping) {
    for (const float steer : {1.0f, -1.0f}) {
        SCOPED_TRACE(steer);
        Fresh();
        Ground({}, 60, 2.0f);
        content::LoaderParts p = Loader();
        p.vehicle->SetDrive(1, steer);
        Seconds(2);
        // A wheel's heading from its axle (its spin turns about the axle and leaves it alone).
        auto heading = [&](int wheel) {
            const Vector3 axle = p.vehicle->wheels[wheel].visual->localRotation() * Vector3::right();
            return std::atan2(-axle.z, axle.x) * Mathf::Rad2Deg;
        };
        EXPECT_NEAR(heading(0), steer * p.vehicle->maxSteerAngle, 0.5f);
        EXPECT_NEAR(heading(2), -steer * p.vehicle->maxSteerAngle, 0.5f);
        Seconds(1);
        const float turned = Signed(Yaw(p));
        EXPECT_GT(turned * steer, 60) << "degrees turned in 3 s";
        EXPECT_LT(std::fabs(Signed(p.root->transform().eulerAngles().z)), 4) << "roll";
        EXPECT_EQ(p.vehicle->GroundedWheels(), 4);
    }
}

// Up a 20° slope from a standstill: the tyres grip and the engine pulls it up at a fair speed;
// with the throttle off it stops and holds there.
TEST_F(LoaderTest, ClimbsATwentyDegreeSlopeAndHoldsOnIt) {
    Ground({}, 40, 2.0f, 20);
    const float rise = std::tan(20 * Mathf::Deg2Rad);
    content::LoaderParts p = Loader({0, -20 * rise, -20}, 0, false);
    Seconds(2);
    const Vector3 start = Position(p);
    p.vehicle->SetDrive(1, 0);
    Seconds(5);
    EXPECT_GT(p.vehicle->ForwardSpeed(), 3.0f);
    EXPECT_GT(Position(p).z - start.z, 12);
    EXPECT_EQ(p.vehicle->GroundedWheels(), 4);
    p.vehicle->SetDrive(0, 0);
    Seconds(3);
    const Vector3 stopped = Position(p);
    Seconds(2);
    EXPECT_LT(Vector3::Distance(Position(p), stopped), 0.02f) << "holds on the slope";
}

// Parked on a 15° slope, facing up, down and across: it holds without creeping or trembling.
TEST_F(LoaderTest, RestsOnASlopeWithoutCreepOrJitter) {
    for (const float yaw : {0.0f, 180.0f, 90.0f}) {
        SCOPED_TRACE(yaw);
        Fresh();
        Ground({}, 30, 2.0f, 15);
        content::LoaderParts p = Loader({}, yaw, false);
        Seconds(3);
        const Vector3 settled = Position(p);
        float fastest = 0;
        for (int i = 0; i < 150; ++i) {
            StepPhysics();
            fastest = std::max(fastest, p.vehicle->velocity().magnitude());
        }
        EXPECT_LT(Vector3::Distance(Position(p), settled), 0.02f) << "creep in 3 s";
        EXPECT_LT(fastest, 0.03f) << "jitter";
        EXPECT_EQ(p.vehicle->GroundedWheels(), 4);
    }
}

// The terrain replaces a chunk's collider while the loader stands or drives on it: the same ground
// again, or ground dug 5 cm lower or raised 5 cm. No launch, no drop through.
TEST_F(LoaderTest, ColliderSwapUnderTheWheelsDoesNotLaunchIt) {
    struct Case {
        float throttle, dy;
    };
    for (const Case c : {Case{0, 0}, Case{0, 0.05f}, Case{0, -0.05f}, Case{1, 0.05f}, Case{1, -0.05f}}) {
        SCOPED_TRACE(testing::Message() << "throttle " << c.throttle << " dy " << c.dy);
        Fresh();
        MeshCollider* ground = Ground({}, 60, 2.0f);
        content::LoaderParts p = Loader();
        p.vehicle->SetDrive(c.throttle, 0);
        Seconds(1.5f);
        const float before = Position(p).y;
        TriangleMesh g = FlatGrid(60, 2.0f, c.dy);
        ground->SetMesh(std::move(g.vertices), std::move(g.indices));
        float highest = -1e9f, lowest = 1e9f, fastestUp = 0;
        for (int i = 0; i < 100; ++i) {
            StepPhysics();
            highest = std::max(highest, Position(p).y);
            lowest = std::min(lowest, Position(p).y);
            fastestUp = std::max(fastestUp, p.vehicle->velocity().y);
        }
        EXPECT_LT(highest - before, c.dy + 0.06f);
        EXPECT_GT(lowest - before, c.dy - 0.06f);
        EXPECT_LT(fastestUp, 0.4f) << "m/s upward";
        EXPECT_EQ(p.vehicle->GroundedWheels(), 4);
    }
}

// Two chunks of ground meet in a seam across the road: the loader rolls over it without dipping.
TEST_F(LoaderTest, DrivesOverAChunkSeamWithoutSinking) {
    Ground({0, 0, -24}, 24, 2.0f, 0, "ChunkA");
    Ground({0, 0, 24}, 24, 2.0f, 0, "ChunkB");
    content::LoaderParts p = Loader({0, 0, -6});
    const float rest = Position(p).y;
    p.vehicle->SetDrive(1, 0);
    float lowest = 1e9f;
    while (Position(p).z < 8) {
        StepPhysics();
        lowest = std::min(lowest, Position(p).y);
        ASSERT_LT(Time::frameCount(), 2000);
    }
    EXPECT_GT(lowest, rest - 0.04f);
    EXPECT_EQ(p.vehicle->GroundedWheels(), 4);
}

// Forward speed along the chassis above the threshold counts; standing, creeping, reversing or
// sliding sideways does not.
TEST_F(LoaderTest, IsMovingForwardNeedsForwardSpeedAboveTheThreshold) {
    struct Case {
        Vector3 velocity;  // in the chassis's own axes
        bool forward;
    };
    Ground({}, 40, 2.0f);
    content::LoaderParts p = Loader({}, 30);
    const float t = p.vehicle->movingForwardThreshold;
    for (const Case c : {Case{{0, 0, 0}, false}, Case{{0, 0, t * 0.5f}, false}, Case{{0, 0, t * 2}, true},
                         Case{{0, 0, 3}, true}, Case{{0, 0, -1}, false}, Case{{2, 0, 0}, false},
                         Case{{0, 1, 0}, false}, Case{{1.5f, 0, t * 2}, true}}) {
        SCOPED_TRACE(testing::Message() << c.velocity.x << "," << c.velocity.y << "," << c.velocity.z);
        p.chassis->SetVelocity(p.root->transform().TransformDirection(c.velocity));
        EXPECT_EQ(p.vehicle->IsMovingForward(), c.forward);
    }
}

// The arm and the bucket move at their speeds and stop at their limits; the bucket keeps its pitch
// against the chassis while the arm lifts, and its Euler x reads that pitch (positive: tipped).
TEST_F(LoaderTest, ArmAndBucketMoveWithinTheirLimits) {
    Ground({}, 40, 2.0f);
    content::LoaderParts p = Loader();
    VehicleController& v = *p.vehicle;
    const float bucketBefore = v.bucketAngle();
    v.SetArmInput(1);
    Seconds(1);
    EXPECT_NEAR(v.armAngle(), -4 + v.arm.speed, 0.5f);
    EXPECT_NEAR(v.bucketAngle(), bucketBefore, 1e-4f);
    EXPECT_NEAR(Signed(p.bucket->eulerAngles().x), bucketBefore, 1.0f)
        << "the bucket stays level with the arm";
    Seconds(5);
    EXPECT_FLOAT_EQ(v.armAngle(), v.arm.maxAngle);
    EXPECT_GT(p.bucket->position().y, 3.2f) << "the bucket is lifted high";
    v.SetArmInput(0);
    v.SetBucketInput(1);
    Seconds(1);
    EXPECT_NEAR(Signed(p.bucket->eulerAngles().x), bucketBefore + v.bucket.speed, 1.5f);
    Seconds(3);
    EXPECT_FLOAT_EQ(v.bucketAngle(), v.bucket.maxAngle);
    EXPECT_NEAR(Signed(p.bucket->eulerAngles().x), v.bucket.maxAngle, 1.5f);
    v.SetBucketInput(-1);
    v.SetArmInput(-1);
    Seconds(6);
    EXPECT_FLOAT_EQ(v.bucketAngle(), v.bucket.minAngle);
    EXPECT_FLOAT_EQ(v.armAngle(), v.arm.minAngle);
    v.SetArmInput(0);
    v.SetBucketInput(1);
    StepPhysics(static_cast<int>(-v.bucket.minAngle / v.bucket.speed / 0.02f));
    v.SetBucketInput(0);
    EXPECT_NEAR(v.bucketAngle(), 0, 1);
    EXPECT_LT(p.bucketLip->position().y, 0.05f) << "lowered and level, the cutting edge reaches the ground";
    EXPECT_GT(p.bucketLip->position().y, -0.25f);
    EXPECT_EQ(v.GroundedWheels(), 4) << "the arm never pushes its own chassis";
}

}  // namespace
}  // namespace loam::test

namespace loam::test {
namespace {

class LoaderPieces : public LoaderTest {
protected:
    Rigidbody* Piece(Vector3 at) {
        GameObject* go = scene().CreateObject("SoilPiece");
        go->layer = LayerMask::kSoilPiece;
        go->transform().SetPosition(at);
        go->AddComponent<SphereCollider>()->SetRadius(0.15f);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(15);
        return rb;
    }
};

// Pieces dropped into the curled, lifted bucket ride along while the loader drives and the arm
// rises; tipping the bucket forward pours them out in front.
TEST_F(LoaderPieces, PiecesRideInTheBucketAndPourOutWhenItTips) {
    Ground({}, 60, 2.0f);
    content::LoaderParts p = Loader();
    VehicleController& v = *p.vehicle;
    v.SetBucketInput(-1);
    v.SetArmInput(1);
    Seconds(1);
    v.SetBucketInput(0);
    v.SetArmInput(0);
    std::vector<Rigidbody*> pieces;
    for (int i = 0; i < 5; ++i)
        pieces.push_back(Piece(p.bucket->TransformPoint({-0.8f + i * 0.4f, 0.1f, 0.3f})));
    Seconds(1);
    auto inBucket = [&](Rigidbody* rb) {
        const Vector3 local = p.bucket->InverseTransformPoint(rb->transform().position());
        return std::fabs(local.x) < 1.3f && local.y > -0.7f && local.y < 0.8f && local.z > -0.3f &&
               local.z < 1.2f;
    };
    for (Rigidbody* rb : pieces)
        EXPECT_TRUE(inBucket(rb)) << "caught in the bucket";
    v.SetDrive(1, 0.4f);
    v.SetArmInput(1);
    Seconds(3);
    v.SetDrive(0, 0);
    Seconds(1.5f);
    int riding = 0;
    for (Rigidbody* rb : pieces)
        riding += inBucket(rb) ? 1 : 0;
    EXPECT_EQ(riding, 5) << "all ride along while driving and lifting";
    EXPECT_GT(v.armAngle(), 20);
    v.SetBucketInput(1);
    Seconds(3);
    riding = 0;
    for (Rigidbody* rb : pieces)
        riding += inBucket(rb) ? 1 : 0;
    EXPECT_EQ(riding, 0) << "tipped, the bucket pours them out";
}

// Driving with the bucket down pushes the pieces lying ahead instead of passing through them, and
// the wheels never climb onto them (they stand on the ground layers only).
TEST_F(LoaderPieces, TheLoweredBucketPushesPiecesAhead) {
    Ground({}, 60, 2.0f);
    content::LoaderParts p = Loader();
    VehicleController& v = *p.vehicle;
    v.SetArmInput(-1);
    Seconds(0.5f);
    v.SetArmInput(0);
    Rigidbody* piece = Piece(p.root->transform().TransformPoint({0, -0.8f, 6}));
    Seconds(0.5f);
    const float startZ = piece->transform().position().z;
    v.SetDrive(1, 0);
    Seconds(4);
    const Vector3 lip = p.bucketLip->position();
    EXPECT_GT(piece->transform().position().z, startZ + 4) << "pushed ahead";
    EXPECT_GT(piece->transform().position().z, lip.z - 0.6f) << "still in front of the bucket";
    EXPECT_EQ(v.GroundedWheels(), 4);
}

}  // namespace
}  // namespace loam::test
