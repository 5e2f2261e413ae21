/*
 * Runs the player's battery and health scripts in small scenes and checks the numbers they reach.
 * A test first writes the stored values of a returning player, then creates the component and
 * begins the scene, because the starting value comes out of Preferences. It then calls the script
 * directly or steps the engine, and compares the live value, in several tests the stored one too.
 * First-run tests leave the store unwritten and use Restart to show what outlives a session. Falls
 * use real colliders: the player settles on a platform, the platform is destroyed, and the landing
 * decides the damage.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/Preferences.h"
#include "game/player/PlayerHealthManager.h"
#include "game/player/PlayerShovelBatteryScript.h"
#include "tests/game/player/PlayerTestScene.h"
#include "tests/support/EngineTest.h"

namespace loam::game {
namespace {

using testing::BannerRecorder;
using testing::LogMentions;

class BatteryTest : public loam::test::EngineTest {
protected:
    // A returning player (the first-run fill already happened) with this much energy stored.
    static void StoredEnergy(int energy) {
        // Has to be written before StartBattery, since the script starts from this value. The flag
        // below keeps the first-run fill from replacing it.
        Preferences::SetInt("CurBatteryEnergy", energy);
        Preferences::SetInt("isFirstTimeGameOpenedBattery", 1);
    }
    // A negative maxEnergy leaves the script's own maximum in place, which the first-run test
    // relies on. Zero counts as a real maximum and is passed on. The maximum is set after Begin,
    // as the upgrades do it in the game.
    PlayerShovelBatteryScript* StartBattery(int maxEnergy = -1) {
        auto* battery = scene().CreateObject("Player")->AddComponent<PlayerShovelBatteryScript>();
        scene().Begin();
        if (maxEnergy >= 0) battery->SetUpNewMaxEnergy(maxEnergy);
        return battery;
    }
};

// A dig costs `cost`; with `energy` left it is paid (or refused) and leaves `after`.
struct DigCostCase {
    int energy;
    int cost;
    bool paid;
    // Energy minus cost when paid, and the untouched energy when refused.
    int after;
};

class DigCost : public BatteryTest, public ::testing::WithParamInterface<DigCostCase> {};

// Spending is all or nothing: with 1 left, a cost of 2 is refused and the 1 stays, where
// MinusEnergy would take it down to 0. No frame is stepped, so recharging cannot blur the result.
TEST_P(DigCost, IsPaidOnlyWhenThereIsEnough) {
    const auto c = GetParam();
    StoredEnergy(c.energy);
    PlayerShovelBatteryScript* battery = StartBattery(6);
    EXPECT_EQ(battery->TrySpendEnergy(c.cost), c.paid);
    EXPECT_EQ(battery->CurBatteryEnergy(), c.after);
    EXPECT_EQ(Preferences::GetInt("CurBatteryEnergy"), c.after);
}

INSTANTIATE_TEST_SUITE_P(Boundary, DigCost,
                         ::testing::Values(DigCostCase{0, 1, false, 0}, DigCostCase{1, 1, true, 0},
                                           DigCostCase{2, 1, true, 1}, DigCostCase{1, 2, false, 1},
                                           DigCostCase{2, 2, true, 0}, DigCostCase{6, 1, true, 5}));

// 3 - 5 would be -2; the energy is held at 0 instead.
TEST_F(BatteryTest, SpendingMoreThanThereIsLeavesZero) {
    StoredEnergy(3);
    PlayerShovelBatteryScript* battery = StartBattery(6);
    battery->MinusEnergy(5);
    EXPECT_EQ(battery->CurBatteryEnergy(), 0);
}

TEST_F(BatteryTest, RechargesOneUnitPerPeriodAndStopsAtTheMaximum) {
    StoredEnergy(4);
    PlayerShovelBatteryScript* battery = StartBattery(6);
    std::vector<int> seen;
    // Subscribed after the start, so the list holds nothing but the changes made by recharging.
    testing::ScopedSubscription watch(PlayerShovelBatteryScript::energyChanged,
                                      [&](int cur, int) { seen.push_back(cur); });
    Step(59);
    EXPECT_EQ(battery->CurBatteryEnergy(), 4);
    Step(1);  // 60 frames of 1/60 s: one period
    EXPECT_EQ(battery->CurBatteryEnergy(), 5);
    Step(60);
    EXPECT_EQ(battery->CurBatteryEnergy(), 6);
    // Five more periods on a full battery. They must neither raise the energy nor announce a
    // change, which is why the list below ends at 6.
    Step(300);
    EXPECT_EQ(battery->CurBatteryEnergy(), 6);
    EXPECT_EQ(battery->refillTimer(), 0) << "a full battery's timer does not count";
    EXPECT_EQ(seen, (std::vector<int>{5, 6}));
    EXPECT_EQ(Preferences::GetInt("CurBatteryEnergy"), 6);
}

// AddEnergy from `energy` of `max` by `add`.
struct RechargeCapCase {
    int energy;
    int max;
    int add;
    int after;
};

class RechargeCap : public BatteryTest, public ::testing::WithParamInterface<RechargeCapCase> {};

// The sum is cut at the maximum: 4 + 10 gives 6, not 14. The case that adds 2147483647 to 2 would
// overflow an int if the two were simply added before the comparison, so the limit has to be
// applied without forming that sum.
TEST_P(RechargeCap, NeverPassesTheMaximum) {
    const auto c = GetParam();
    StoredEnergy(c.energy);
    PlayerShovelBatteryScript* battery = StartBattery(c.max);
    battery->AddEnergy(c.add);
    EXPECT_EQ(battery->CurBatteryEnergy(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, RechargeCap,
                         ::testing::Values(RechargeCapCase{5, 6, 1, 6}, RechargeCapCase{4, 6, 10, 6},
                                           RechargeCapCase{0, 6, 1, 1}, RechargeCapCase{6, 6, 1, 6},
                                           RechargeCapCase{2, 6, 2147483647, 6}));

// Raising the maximum from 6 to 8 gives no free energy. Five periods then add one unit each, 3 + 5
// = 8, which is just enough to reach the new maximum.
TEST_F(BatteryTest, ARaisedMaximumKeepsTheEnergyAndTheRechargeFillsUp) {
    StoredEnergy(3);
    PlayerShovelBatteryScript* battery = StartBattery(6);
    battery->SetUpNewMaxEnergy(8);
    EXPECT_EQ(battery->CurBatteryEnergy(), 3);
    Step(60 * 5);
    EXPECT_EQ(battery->CurBatteryEnergy(), 8);
}

// With nothing stored, the start reads 6, the script's own maximum. The fill comes between frames
// 17 and 19, about 0.3 s after the start, and takes the maximum valid at that time, so a maximum
// set in between counts: 20, not 6. Both moments lie well inside the first recharge period of 60
// frames, so the jump can't come from recharging.
TEST_F(BatteryTest, FirstRunFillsOnceWithTheLevelsMaximum) {
    PlayerShovelBatteryScript* battery = StartBattery();
    EXPECT_EQ(battery->CurBatteryEnergy(), 6) << "an unwritten energy reads as the maximum of that moment";
    battery->SetUpNewMaxEnergy(20);  // the upgrades manager's scene start
    Step(17);                        // 0.283 s
    EXPECT_EQ(battery->CurBatteryEnergy(), 6);
    Step(2);
    EXPECT_EQ(battery->CurBatteryEnergy(), 20);
    battery->MinusEnergy(15);

    Restart();
    battery = StartBattery();
    battery->SetUpNewMaxEnergy(20);
    // Half a second: past the moment of the first-run fill, yet short of one recharge period. The
    // 5 left from 20 - 15 must therefore still be 5.
    Step(30);
    EXPECT_EQ(battery->CurBatteryEnergy(), 5) << "the fill happens once per installation";
}

TEST_F(BatteryTest, ANegativeStoredEnergyStartsEmpty) {
    StoredEnergy(-7);
    PlayerShovelBatteryScript* battery = StartBattery(6);
    EXPECT_EQ(battery->CurBatteryEnergy(), 0);
    EXPECT_TRUE(LogMentions("Stored battery energy -7 is negative"));
}

// The player stands on a platform `height` metres above the floor, then the platform goes and
// the player falls to the floor.
class HealthTest : public loam::test::EngineTest {
protected:
    // Moves the player down at 10 m/s every physics step (gravity, for these tests).
    class Faller : public Component {
        LOAM_COMPONENT(Faller)
    public:
        Ref<CharacterController> controller;
        void FixedUpdate() override {
            // 0.2 m in a step of 0.02 s makes the 10 m/s. The check skips steps in which no
            // controller is set.
            if (controller) controller->Move({0, -0.2f, 0});
        }
    };

    void SetUp() override {
        EngineTest::SetUp();
        // Restart does not keep this subsystem, so a test that restarts has to add it again before
        // building the scene.
        engine->AddSubsystem<PhysicsWorld>();
    }
    // Call before StartOnPlatform. The flag marks the first-run refill as done, so the stored
    // health is the one the test starts with.
    static void StoredHealth(int health) {
        Preferences::SetInt("CurHealth", health);
        Preferences::SetInt("IsFirstTimeRefillHealth", 1);
    }
    // Boxes are placed by their centre, so the platform's top lies at `height` and the floor's at
    // 0. The capsule is 2 m tall, and its centre at height + 1.05 leaves a 5 cm gap, which the ten
    // settling steps close easily at 0.2 m each.
    PlayerHealthManager* StartOnPlatform(float height) {
        auto* floor = scene().CreateObject("Floor")->AddComponent<BoxCollider>();
        floor->SetSize({40, 1, 40});
        floor->transform().SetPosition({0, -0.5f, 0});
        platform = scene().CreateObject("Platform")->AddComponent<BoxCollider>();
        platform->SetSize({3, 1, 3});
        platform->transform().SetPosition({0, height - 0.5f, 0});
        player = scene().CreateObject("Player");
        player->transform().SetPosition({0, height + 1.05f, 0});
        auto* controller = player->AddComponent<CharacterController>();
        controller->SetRadius(0.4f);
        controller->SetHeight(2);
        player->AddComponent<Faller>()->controller = controller;
        auto* health = player->AddComponent<PlayerHealthManager>();
        scene().Begin();
        engine->Step(10, 0.02);  // settle on the platform
        return health;
    }
    // 100 steps cover up to 20 m, far more than the highest fall tested here (3.55 m). The
    // platform pointer must not be used afterwards.
    void RemovePlatformAndLand() {
        scene().Destroy(&platform->gameObject());
        engine->Step(100, 0.02);
    }

    BoxCollider* platform = nullptr;
    GameObject* player = nullptr;
};

// A fall of `height` metres with safeHeight 2 and damageMultiplier 10, from `health`.
struct FallCase {
    float height;
    int health;
    // Health minus ten times the metres beyond 2, with the fraction of the damage dropped. The
    // result may go below zero.
    int after;
    bool warned;
};

class FallDamage : public HealthTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallDamage, CountsOnlyWhatIsBeyondTheSafeHeight) {
    const auto c = GetParam();
    StoredHealth(c.health);
    PlayerHealthManager* health = StartOnPlatform(c.height);
    ASSERT_TRUE(health->isGrounded());
    // Created after settling, so it counts just the banner of the landing.
    BannerRecorder banners;
    RemovePlatformAndLand();
    ASSERT_TRUE(health->isGrounded());
    EXPECT_EQ(health->CurHealth(), c.after);
    EXPECT_EQ(banners.Count("Your health is low, refill it"), c.warned ? 1 : 0);
}

// The warning depends on the health after landing, not on the damage: 2.05 m costs 0 points, yet a
// player who already had 1 of 10 is warned.
INSTANTIATE_TEST_SUITE_P(Thresholds, FallDamage,
                         ::testing::Values(FallCase{3.55f, 10, -5, true},   // 15.5 → 15
                                           FallCase{1.5f, 10, 10, false},   // safe
                                           FallCase{2.05f, 10, 10, false},  // 0.5 → 0, not low
                                           FallCase{2.05f, 1, 1, true},     // 0, but health already low
                                           FallCase{2.65f, 10, 4,
                                                    false},  // 6.5 → 6 → 4 of 10: not below a fifth
                                           FallCase{2.9f, 10, 1, true}));  // 9 → 1 of 10: low

class Teleport : public HealthTest, public ::testing::WithParamInterface<bool> {};

// Standing 8 m up, the player is moved to a point just above the floor beside the platform (the
// way a teleport or leaving the loader moves him) and drops the last half metre.
TEST_P(Teleport, IsAFallOnlyWithoutTheReset) {
    const bool reset = GetParam();
    StoredHealth(10);
    PlayerHealthManager* health = StartOnPlatform(8);
    player->transform().SetPosition({10, 1.6f, 0});
    // Comes after the move and before the next step, so the fall is measured from the new position
    // and not from the platform.
    if (reset) health->ResetFallHeight();
    engine->Step(30, 0.02);
    ASSERT_TRUE(health->isGrounded());
    // Without the reset the fall counts from the platform: 8 m, 6 beyond the safe height, so 60
    // points and 10 - 60 = -50. With it the drop is about half a metre and costs nothing.
    EXPECT_EQ(health->CurHealth(), reset ? 10 : -50);
    EXPECT_NEAR(health->lastGroundedHeight(), 1.05f, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutReset, Teleport, ::testing::Bool());

// MinusHealth from full health, and what the player is told.
struct LossCase {
    int start;
    int loss;
    int after;
    bool warned;
};

class HealthLoss : public HealthTest, public ::testing::WithParamInterface<LossCase> {};

// A fifth of 10 is 2 and the comparison is strict: a loss of 8 leaves 2 without a warning, a loss
// of 9 leaves 1 with one. Unlike the battery's energy, health is not held at zero, so 3 - 5 stays
// -2.
TEST_P(HealthLoss, WarnsBelowAFifth) {
    const auto c = GetParam();
    StoredHealth(c.start);
    PlayerHealthManager* health = StartOnPlatform(0.5f);
    BannerRecorder banners;
    health->MinusHealth(c.loss);
    EXPECT_EQ(health->CurHealth(), c.after);
    EXPECT_EQ(Preferences::GetInt("CurHealth"), c.after);
    EXPECT_EQ(banners.Count("Your health is low, refill it"), c.warned ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, HealthLoss,
                         ::testing::Values(LossCase{10, 9, 1, true}, LossCase{10, 8, 2, false},
                                           LossCase{3, 5, -2, true}, LossCase{10, 0, 10, false}));

// The refill flag and the health both survive the restart, so 10 - 13 = -3 comes back as it was,
// neither refilled nor raised to zero. RefillHealth then restores and stores the full 10.
TEST_F(HealthTest, FirstRunFillsOnceAndARefillRestoresTheMaximum) {
    PlayerHealthManager* health = StartOnPlatform(0.5f);
    EXPECT_EQ(health->CurHealth(), 10);
    EXPECT_TRUE(Log::Contains("Refill Health"));
    health->MinusHealth(13);
    Restart();
    engine->AddSubsystem<PhysicsWorld>();
    health = StartOnPlatform(0.5f);
    EXPECT_EQ(health->CurHealth(), -3);
    health->RefillHealth();
    EXPECT_EQ(health->CurHealth(), 10);
    EXPECT_EQ(Preferences::GetInt("CurHealth"), 10);
}

}  // namespace
}  // namespace loam::game
