// Walking, gravity, jumping and the jetpack's fuel, on a flat floor with fixed frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/storage/Preferences.h"
#include "game/player/PlayerHealthManager.h"
#include "tests/game/player/PlayerBodyScene.h"
#include "tests/game/player/PlayerTestScene.h"

namespace loam::test {
namespace {

class PlayerMovement : public PlayerTest {};

TEST_F(PlayerMovement, StandingStillStaysGroundedAndPressedToTheFloor) {
    Begin();
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        ASSERT_TRUE(capsule->isGrounded()) << "frame " << i;
        ASSERT_FLOAT_EQ(player->velocity.y, -1) << "frame " << i;
    }
    EXPECT_NEAR(feet().y, 0, 0.03f);
    EXPECT_FLOAT_EQ(player->velocity.x, 0);
    EXPECT_FLOAT_EQ(player->velocity.z, 0);
}

// Walking speed by the health the player has (stored before the run): half speed at 0 or less.
struct WalkCase {
    int health;
    float metresPerSecond;
};

class Walking : public PlayerTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(Walking, AtMoveSpeedAlongItsFacingHalvedWithoutHealth) {
    Preferences::SetInt("CurHealth", GetParam().health);
    Preferences::SetInt("IsFirstTimeRefillHealth", 1);
    body->AddComponent<game::PlayerHealthManager>();
    body->transform().SetRotation(Quaternion::Euler(0, 90, 0));  // facing +X
    Begin();
    Input::Key(KeyCode::W, true);
    Frames(30);  // the keyboard axis reaches 1 within 0.34 s
    const Vector3 from = feet();
    Seconds(1);
    const Vector3 moved = feet() - from;
    EXPECT_NEAR(moved.x, GetParam().metresPerSecond, 0.05f);
    EXPECT_NEAR(moved.z, 0, 0.01f);
    EXPECT_NEAR(moved.y, 0, 0.01f);
    EXPECT_TRUE(capsule->isGrounded());
    EXPECT_NEAR(player->groundDistanceLastStep(), GetParam().metresPerSecond / 60, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Health, Walking,
                         ::testing::Values(WalkCase{10, 5}, WalkCase{1, 5}, WalkCase{0, 2.5f},
                                           WalkCase{-3, 2.5f}));

// Walking down a slope of `degrees` (a ramp falling away along +Z): on the ground at every frame.
class SlopeDown : public PlayerTest, public ::testing::WithParamInterface<float> {};

TEST_P(SlopeDown, StaysOnTheGroundWalkingDown) {
    const float degrees = GetParam();
    floor->SetActive(false);
    GameObject* ramp = scene().CreateObject("Ramp");
    ramp->layer = LayerMask::kTerrain;
    ramp->transform().SetRotation(Quaternion::Euler(degrees, 0, 0));  // +Z end down
    ramp->AddComponent<BoxCollider>()->SetSize({20, 1, 60});
    // The ramp's top surface through the origin: its centre half a metre below it.
    ramp->transform().SetPosition(ramp->transform().rotation() * Vector3{0, -0.5f, 0});
    body->transform().SetPosition({0, 1.0f, 0});
    Begin();
    ASSERT_TRUE(capsule->isGrounded());
    Input::Key(KeyCode::W, true);
    int airborne = 0;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        airborne += capsule->isGrounded() ? 0 : 1;
    }
    EXPECT_EQ(airborne, 0) << "frames off the ground";
    // 2 s at 5 m/s less the keyboard axis's 0.33 s ramp, along the ground's plan.
    EXPECT_NEAR(body->transform().position().z, 9.2f, 0.3f) << "walked down at full speed";
    // The capsule's lower sphere rests on the slope: its centre r / cos θ above the surface.
    const float r = capsule->radius(), c = std::cos(degrees * Mathf::Deg2Rad);
    const float surface = -std::tan(degrees * Mathf::Deg2Rad) * body->transform().position().z;
    EXPECT_NEAR(body->transform().position().y, surface + 0.9f - r + r / c, 0.05f) << "on the ramp's surface";
}

INSTANTIATE_TEST_SUITE_P(Degrees, SlopeDown, ::testing::Values(10.0f, 25.0f, 40.0f));

TEST_F(PlayerMovement, JumpsOnlyFromTheGround) {
    Begin();
    player->Jump();
    EXPECT_FLOAT_EQ(player->velocity.y, 5);
    float peak = 0;
    bool secondJumpTried = false;
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        peak = std::max(peak, feet().y);
        if (i == 10) {
            const float v = player->velocity.y;
            player->Jump();  // in the air: nothing
            EXPECT_FLOAT_EQ(player->velocity.y, v);
            secondJumpTried = true;
        }
    }
    EXPECT_TRUE(secondJumpTried);
    // v² / 2g = 1.27 m; the frame steps land a little under it.
    EXPECT_NEAR(peak, 25.0f / (2 * 9.81f), 0.08f);
    EXPECT_TRUE(capsule->isGrounded());
    EXPECT_NEAR(feet().y, 0, 0.03f);
}

TEST_F(PlayerMovement, FallsWithGravityFromALedge) {
    body->transform().SetPosition({0, 10.92f, 0});
    scene().Begin();
    Frames(1);
    EXPECT_FALSE(capsule->isGrounded());
    Seconds(0.5);
    // After 31 frames the speed is 31 × g / 60 (a frame's gravity is added before its move).
    EXPECT_NEAR(player->velocity.y, -9.81f * 31 / 60, 1e-3f);
    EXPECT_LT(feet().y, 10 - 1.0f);
}

// The jetpack's states: pressed for `holdSeconds` from a tank holding `startFuel`.
// At 1/60-s frames (16,667 µs) the 18th frame after the press is the first past the 0.3 s delay.
struct JetpackCase {
    const char* name;
    float startFuel;
    int holdFrames;
    float fuelAfter;  // when the button is let go
    bool rose;        // the player left the floor by thrust
    bool activeAtRelease;
};

class JetpackFuel : public PlayerTest, public ::testing::WithParamInterface<JetpackCase> {};

TEST_P(JetpackFuel, ThrustsAfterTheDelayAndBurnsTwentyPerSecond) {
    const JetpackCase& c = GetParam();
    Begin();
    player->SetJetpackFuel(c.startFuel);
    player->ActivateJetpack();
    EXPECT_TRUE(player->isJetpackActive);
    float highest = 0;
    for (int i = 0; i < c.holdFrames; ++i) {
        Frames(1);
        highest = std::max(highest, feet().y);
    }
    EXPECT_NEAR(player->jetpackFuel(), c.fuelAfter, 0.05f);
    EXPECT_EQ(highest > 0.5f, c.rose) << "highest " << highest;
    EXPECT_EQ(player->isJetpackActive, c.activeAtRelease);
    player->DeactivateJetpack();
}

INSTANTIATE_TEST_SUITE_P(Holds, JetpackFuel,
                         ::testing::Values(
                             // Let go within 0.3 s: no thrust, and no recharge while pressed.
                             JetpackCase{"ReleasedWithinTheDelay", 50, 17, 50, false, true},
                             // 1 s held: 17 frames of delay, then 43 of thrust at 20 per second.
                             JetpackCase{"OneSecond", 100, 60, 100 - 43 * 20.0f / 60, true, true},
                             // 5 units last 15 frames of thrust (frames 18..32); then the jetpack switches
                             // itself off and the tank refills at 10 per second for the remaining 28 frames.
                             JetpackCase{"RunsDry", 5, 60, 28 * 10.0f / 60, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerMovement, ThrustRisesAtJetpackForce) {
    Begin();
    player->ActivateJetpack();
    Seconds(0.4);  // past the delay, thrusting
    const float from = feet().y;
    Seconds(0.5);
    EXPECT_TRUE(player->isThrusting());
    EXPECT_FLOAT_EQ(player->velocity.y, 10);
    EXPECT_NEAR(feet().y - from, 5, 0.05f);
}

TEST_F(PlayerMovement, AnEmptyTankRefusesAndRefillsInTenSecondsInTheAirToo) {
    body->transform().SetPosition({0, 2000.92f, 0});  // high above the floor: falling the whole time
    floor->SetActive(false);
    scene().Begin();
    player->SetJetpackFuel(0);
    player->ActivateJetpack();
    EXPECT_FALSE(player->isJetpackActive) << "no fuel: the button does nothing";
    EXPECT_FALSE(player->CanUseJetpack());
    Seconds(5);
    EXPECT_NEAR(player->jetpackFuel(), 50, 0.05f);
    EXPECT_NEAR(player->GetJetpackFuelPercentage(), 0.5f, 1e-3f);
    Seconds(6);
    EXPECT_FLOAT_EQ(player->jetpackFuel(), 100) << "capped at the maximum";
    EXPECT_FALSE(capsule->isGrounded());
}

TEST_F(PlayerMovement, SpaceJumpsAndHoldsTheJetpackOnTheKeyboard) {
    Begin();
    Input::Key(KeyCode::Space, true);
    Frames(1);
    EXPECT_TRUE(player->isJetpackActive);
    EXPECT_GT(player->velocity.y, 4);  // the jump
    Seconds(0.5);
    EXPECT_TRUE(player->isThrusting());
    Input::Key(KeyCode::Space, false);
    Frames(1);
    EXPECT_FALSE(player->isJetpackActive);
    EXPECT_FALSE(player->isThrusting());
}

TEST_F(PlayerMovement, NothingMovesWhileDisabled) {
    Begin();
    player->SetEnabled(false);
    const Vector3 at = feet();
    const Quaternion facing = body->transform().rotation();
    player->Jump();
    player->ActivateJetpack();
    player->RotateCamera(45, 20);
    Input::Key(KeyCode::W, true);
    Seconds(1);
    EXPECT_FALSE(player->isJetpackActive);
    EXPECT_FLOAT_EQ(player->rotationX, 0);
    EXPECT_EQ(feet(), at);
    EXPECT_EQ(body->transform().rotation(), facing);
}

TEST_F(PlayerMovement, FallingOutOfTheWorldPutsThePlayerBackWithoutAFall) {
    Preferences::SetInt("CurHealth", 10);
    Preferences::SetInt("IsFirstTimeRefillHealth", 1);
    auto* health = body->AddComponent<game::PlayerHealthManager>();
    player->respawnPosition = {3, 0.92f, 3};
    player->fallOutHeight = -20;
    Begin();
    floor->SetActive(false);  // the ground is gone: a fall into nothing
    float lowest = 0;
    int frames = 0;
    while (feet().y < lowest + 1 && frames < 300) {  // until the player is put back
        lowest = std::min(lowest, feet().y);
        Frames(1);
        ++frames;
    }
    EXPECT_LT(lowest, -20 - 0.9f + 0.5f) << "fell to the limit first";
    EXPECT_GE(lowest, -22) << "and not much further";
    floor->SetActive(true);
    EXPECT_TRUE(game::testing::LogMentions("The player fell out of the world"));
    Seconds(1);
    EXPECT_NEAR(body->transform().position().x, 3, 1e-3f);
    EXPECT_NEAR(feet().y, 0, 0.05f);
    EXPECT_TRUE(capsule->isGrounded());
    EXPECT_EQ(health->CurHealth(), 10) << "the drop back is no fall";
}

}  // namespace
}  // namespace loam::test
