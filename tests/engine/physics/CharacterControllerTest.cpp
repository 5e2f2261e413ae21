#include <gtest/gtest.h>

#include "engine/physics/CharacterController.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace loam::test {

// A 2 m tall, 0.5 m radius controller standing on a floor box whose top is at y = 0.
class ControllerTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Box("floor", {0, -0.5f, 0}, {40, 1, 40});
        player = Object("player", {0, 1.0f + 0.02f, 0}, LayerMask::kPlayer);
        cc = player->AddComponent<CharacterController>();
    }
    // Moves like a player script: `velocity` across plus gravity, one 0.02 s step at a time.
    void Walk(Vector3 velocity, int steps) {
        for (int i = 0; i < steps; ++i) {
            fall_ = cc->isGrounded() ? -1.0f : fall_ - 9.81f * 0.02f;
            cc->Move((velocity + Vector3(0, fall_, 0)) * 0.02f);
        }
    }
    float feet() const { return player->transform().position().y - 1.0f; }

    GameObject* player = nullptr;
    CharacterController* cc = nullptr;
    float fall_ = 0;
};

struct LedgeCase {
    const char* name;
    float height;  // of a ledge 1 m ahead (+Z)
    bool climbs;
};

class ControllerLedge : public ControllerTest, public ::testing::WithParamInterface<LedgeCase> {};

TEST_P(ControllerLedge, ClimbsUpToTheStepOffsetOnly) {
    const LedgeCase c = GetParam();
    Box("ledge", {0, c.height * 0.5f, 3.5f}, {6, c.height, 5});
    Walk({0, 0, 2}, 10);  // settle on the floor, start walking
    ASSERT_TRUE(cc->isGrounded());
    Walk({0, 0, 2}, 100);  // two seconds at 2 m/s
    if (c.climbs) {
        EXPECT_NEAR(feet(), c.height, 0.05f);
        EXPECT_GT(player->transform().position().z, 2.0f);
        EXPECT_TRUE(cc->isGrounded());
    } else {
        EXPECT_NEAR(feet(), 0.0f, 0.05f);
        EXPECT_NEAR(player->transform().position().z, 1.0f - 0.5f, 0.05f);  // stopped at the wall
        EXPECT_TRUE(cc->collisionFlags() & kCollisionSides);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ControllerLedge,
                         ::testing::Values(LedgeCase{"step0_2", 0.2f, true}, LedgeCase{"step0_3", 0.3f, true},
                                           LedgeCase{"wall0_6", 0.6f, false},
                                           LedgeCase{"wall2", 2.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerTest, SlidesAlongAWallHitAt45Degrees) {
    Box("wall", {2.5f, 1, 0}, {1, 2, 40});  // its face is the plane x = 2
    player->transform().SetPosition({1.0f, 1.02f, 0});
    Walk({0, 0, 0}, 5);
    ASSERT_TRUE(cc->isGrounded());
    const Vector3 start = player->transform().position();
    const float d = 2.0f;  // metres along the diagonal (1, 0, 1) / √2, in one move
    const uint8_t flags = cc->Move(Vector3(1, 0, 1).normalized() * d + Vector3(0, -0.01f, 0));
    const Vector3 end = player->transform().position();
    EXPECT_TRUE(flags & kCollisionSides);
    EXPECT_NEAR(end.x, 2.0f - 0.5f, 0.03f);  // against the wall
    // 0.5 m across to the wall (0.5 along z too), the rest of the move slid along the wall.
    const float acrossToWall = 0.5f - (start.x - 1.0f);
    const float slid = (d - acrossToWall * std::sqrt(2.0f)) / std::sqrt(2.0f);
    EXPECT_NEAR(end.z - start.z, acrossToWall + slid, 0.05f);
    EXPECT_GT(end.z - start.z, acrossToWall + 0.5f);  // far beyond where a stop at the wall would leave it
}

struct SlopeCase {
    const char* name;
    float angleDeg;
    bool climbs;
};

class ControllerSlope : public ControllerTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(ControllerSlope, RespectsTheSlopeLimit) {
    const SlopeCase c = GetParam();
    // A ramp rising towards +Z, its foot at z = 2.
    GameObject* ramp = Object("ramp", {0, 0, 0});
    auto* box = ramp->AddComponent<BoxCollider>();
    box->SetSize({6, 0.2f, 20});
    const float a = c.angleDeg * Mathf::Deg2Rad;
    ramp->transform().SetRotation(Quaternion::Euler(-c.angleDeg, 0, 0));
    ramp->transform().SetPosition({0, 10 * std::sin(a) - 0.1f * std::cos(a), 2 + 10 * std::cos(a)});
    Physics::SyncTransforms();
    Walk({0, 0, 0}, 5);
    Walk({0, 0, 3}, 150);
    if (c.climbs)
        EXPECT_GT(feet(), 2.0f);
    else
        EXPECT_LT(feet(), 0.35f);  // at most the step offset up the foot of the ramp
}

INSTANTIATE_TEST_SUITE_P(Table, ControllerSlope,
                         ::testing::Values(SlopeCase{"gentle30", 30, true}, SlopeCase{"limit40", 40, true},
                                           SlopeCase{"steep60", 60, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerTest, FallsUnderGravityAndIsGroundedAfterLanding) {
    player->transform().SetPosition({0, 6, 0});
    cc->Move({0, -0.001f, 0});
    EXPECT_FALSE(cc->isGrounded());
    float lastY = player->transform().position().y;
    int airborneSteps = 0;
    while (!cc->isGrounded() && airborneSteps < 200) {
        Walk({0, 0, 0}, 1);
        EXPECT_LE(player->transform().position().y, lastY);
        lastY = player->transform().position().y;
        ++airborneSteps;
    }
    ASSERT_TRUE(cc->isGrounded());
    // 5 m of fall under 9.81 m/s² takes about 1 s: 50 steps.
    EXPECT_NEAR(airborneSteps, 51, 3);
    EXPECT_NEAR(feet(), 0.0f, 0.03f);
    EXPECT_TRUE(cc->collisionFlags() & kCollisionBelow);
    Walk({0, 0, 0}, 10);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(feet(), 0.0f, 0.03f);
}

TEST_F(ControllerTest, StoppedByACeiling) {
    Box("ceiling", {0, 2.5f, 0}, {4, 0.2f, 4});
    const uint8_t flags = cc->Move({0, 3, 0});
    EXPECT_TRUE(flags & kCollisionAbove);
    EXPECT_NEAR(player->transform().position().y + 1.0f, 2.4f, 0.03f);
}

TEST_F(ControllerTest, TeleportedWhileSwitchedOffAndResumesWhenOn) {
    Walk({0, 0, 0}, 5);
    cc->SetEnabled(false);
    EXPECT_FALSE(Physics::CheckSphere({0, 1, 0}, 0.1f, LayerMask::FromLayer(LayerMask::kPlayer)));
    EXPECT_EQ(cc->Move({1, 0, 0}), kCollisionNone);
    EXPECT_TRUE(Log::Contains("CharacterController.Move on 'player' while it is switched off; nothing moves",
                              LogLevel::Warning));
    EXPECT_NEAR(player->transform().position().x, 0, 1e-6f);
    player->transform().SetPosition({10, 4, 10});
    StepPhysics(3);
    EXPECT_EQ(player->transform().position(), Vector3(10, 4, 10));
    cc->SetEnabled(true);
    EXPECT_TRUE(Physics::CheckSphere({10, 4, 10}, 0.1f, LayerMask::FromLayer(LayerMask::kPlayer)));
    Walk({0, 0, 0}, 100);
    EXPECT_NEAR(player->transform().position().x, 10, 1e-4f);
    EXPECT_NEAR(feet(), 0.0f, 0.03f);
    EXPECT_TRUE(cc->isGrounded());
}

// The capsule is a kinematic collider of the world: a dynamic body dropped on it rests on it.
TEST_F(ControllerTest, DynamicBodiesLandOnTheCapsule) {
    Walk({0, 0, 0}, 5);
    GameObject* ball = Object("ball", {0, 4, 0});
    ball->AddComponent<SphereCollider>()->SetRadius(0.2f);
    ball->AddComponent<Rigidbody>();
    StepPhysics(60);
    EXPECT_GT(ball->transform().position().y, 2.0f);
}

}  // namespace loam::test
