// What the body shows and sounds: footsteps by distance walked, the jetpack's flames and light only
// while it thrusts, the hurt sound on each loss of health, the low-battery sound when it runs empty.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/Preferences.h"
#include "game/player/PlayerBodyEffects.h"
#include "game/player/PlayerHealthManager.h"
#include "game/player/PlayerShovelBatteryScript.h"
#include "tests/game/player/PlayerBodyScene.h"

namespace loam::test {
namespace {

// Adds health, battery and effects to the walking player, but leaves Begin to the test, so that a
// test can still attach a view model or a headlamp first.
class BodyEffects : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // The stored values and the two first-run flags go in before the scripts exist. Otherwise
        // the first-run fills could replace the 10 health and 2 energy that the tests count from.
        Preferences::SetInt("IsFirstTimeRefillHealth", 1);
        Preferences::SetInt("CurHealth", 10);
        Preferences::SetInt("isFirstTimeGameOpenedBattery", 1);
        Preferences::SetInt("CurBatteryEnergy", 2);
        health = body->AddComponent<game::PlayerHealthManager>();
        battery = body->AddComponent<game::PlayerShovelBatteryScript>();
        // Keeps passive recharging out of the way: the battery must still hold 2 units after the
        // frames that Begin steps, or two spends of 1 would not empty it.
        battery->passiveRefillnessSpeed1PerSec = 1000;
        effects = body->AddComponent<game::PlayerBodyEffects>();
        GameObject* flameObject = scene().CreateObject("Flame", &body->transform());
        flame = flameObject->AddComponent<ParticleSystem>();
        // The flame must not start by itself, so any emission seen in a test was started by the
        // effects script. Looping keeps it from running out while the jetpack thrusts.
        flame->playOnAwake = false;
        flame->loop = true;
        effects->jetpackFlames = {flame};
        light = flameObject->AddComponent<Light>();
        effects->jetpackLight = light;
    }
    game::PlayerHealthManager* health = nullptr;
    game::PlayerShovelBatteryScript* battery = nullptr;
    game::PlayerBodyEffects* effects = nullptr;
    ParticleSystem* flame = nullptr;
    Light* light = nullptr;
};

// The first 30 frames let the walk get going before the count starts. 17 m with 10 footsteps fits
// a step of 1.7 m. The floor ends 20 m from the origin and the walk uses up to 19.5 m, so a longer
// one would leave the ground.
TEST_F(BodyEffects, AFootstepEveryStepLengthWalkedOnTheGround) {
    Begin();
    Input::Key(KeyCode::W, true);
    Frames(30);
    const int before = effects->footsteps();
    Seconds(3.4);  // 17 m at 5 m/s
    EXPECT_EQ(effects->footsteps() - before, 10);
    Input::Key(KeyCode::W, false);
    Seconds(1);
    const int stopped = effects->footsteps();
    Seconds(1);
    EXPECT_EQ(effects->footsteps(), stopped) << "none while standing";
}

// Thrust begins some time after the press: not yet at 10 frames, but by 20. Flames and light
// follow the thrust and not the button, and go out within one frame of the release.
TEST_F(BodyEffects, FlamesAndLightBurnOnlyWhileThrusting) {
    Begin();
    EXPECT_FALSE(light->enabled());
    player->ActivateJetpack();
    Frames(10);  // pressed, not yet thrusting
    EXPECT_FALSE(effects->flamesBurning());
    EXPECT_FALSE(flame->isEmitting());
    Frames(10);
    EXPECT_TRUE(effects->flamesBurning());
    EXPECT_TRUE(flame->isEmitting());
    EXPECT_TRUE(light->enabled());
    player->DeactivateJetpack();
    Frames(1);
    EXPECT_FALSE(flame->isEmitting());
    EXPECT_FALSE(light->enabled());
}

// No frame passes between the calls, so the sounds must be started by the changes themselves and
// not by a later update. The energy goes 2, 1, 0, 0, and the beep belongs to the step from 1 to 0
// alone.
TEST_F(BodyEffects, HurtOnEachLossAndTheBeepWhenTheBatteryRunsEmpty) {
    Begin();
    EXPECT_EQ(effects->voices(), 0);
    health->MinusHealth(3);
    EXPECT_EQ(effects->voices(), 1);
    health->RefillHealth();
    EXPECT_EQ(effects->voices(), 1) << "a refill is no hurt";
    battery->MinusEnergy(1);
    EXPECT_EQ(effects->voices(), 1);
    battery->MinusEnergy(1);
    EXPECT_EQ(effects->voices(), 2) << "empty now";
    battery->MinusEnergy(1);
    EXPECT_EQ(effects->voices(), 2) << "already empty";
}

TEST_F(BodyEffects, TheViewModelBobsWhileWalkingAndSettlesStanding) {
    GameObject* hands = scene().CreateObject("Hands", &camera->transform());
    hands->transform().SetLocalPosition({0, -0.1f, 0});
    effects->viewModel = &hands->transform();
    Begin();
    Input::Key(KeyCode::W, true);
    float furthest = 0;
    // Looks at every frame for 1.5 s and keeps the largest offset, because a bobbing model passes
    // near its rest position and a single sample could miss the movement. The offset must lie
    // between 5 mm and 3 cm.
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        furthest = std::max(furthest, Vector3::Distance(hands->transform().localPosition(), {0, -0.1f, 0}));
    }
    EXPECT_GT(furthest, 0.005f);
    EXPECT_LE(furthest, 0.03f);
    Input::Key(KeyCode::W, false);
    Seconds(1.5);
    EXPECT_LT(Vector3::Distance(hands->transform().localPosition(), {0, -0.1f, 0}), 1e-4f);
}

// The headlamp by the depth of the eye below the surface (full at 6 m down).
struct LampCase {
    float eyeDepth;
    // Depth divided by 6, held between 0 and 1: 3 m gives 0.5, 20 m gives 1, and an eye 2 m above
    // the surface gives 0.
    float share;
};

class Headlamp : public BodyEffects, public ::testing::WithParamInterface<LampCase> {};

TEST_P(Headlamp, BrightensGoingDown) {
    auto* lamp = scene().CreateObject("Headlamp", &camera->transform())->AddComponent<Light>();
    effects->headlamp = lamp;
    effects->headlampIntensity = 1;
    Begin();
    // Set after Begin, when the player has settled and the eye's height is final. Placing the
    // surface relative to the eye gives the wanted depth without moving the player. With
    // headlampIntensity at 1, the lamp's intensity equals the share.
    effects->surfaceHeight = camera->transform().position().y + GetParam().eyeDepth;
    Frames(1);
    EXPECT_NEAR(lamp->intensity, GetParam().share, 1e-3f);
    // At a share of 0 the light is switched off, not just dimmed to nothing.
    EXPECT_EQ(lamp->enabled(), GetParam().share > 0);
}

INSTANTIATE_TEST_SUITE_P(Depths, Headlamp,
                         ::testing::Values(LampCase{-2, 0}, LampCase{0, 0}, LampCase{3, 0.5f}, LampCase{6, 1},
                                           LampCase{20, 1}));

}  // namespace
}  // namespace loam::test
