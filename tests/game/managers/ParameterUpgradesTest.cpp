/*
 * Buys shovel, battery and bag upgrades against small hand-made tables and checks that level,
 * price, money, stored preference and the value in use agree. StartScene stores the money, puts
 * the managers and the player into one scene, hands over the tables before the scene begins and
 * then records the level-changed events. Other tests start from stored levels outside the table,
 * kill a purchase at its file operations, look up paid tools, or let the scene load the shipped
 * tables.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/storage/FaultInjection.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/TextFile.h"
#include "game/managers/CurrencyManager.h"
#include "game/managers/PaidToolsGeneralManager.h"
#include "game/managers/ParameterUpgradesManager.h"
#include "game/player/PlayerInventoryScript.h"
#include "game/player/PlayerShovelBatteryScript.h"
#include "game/player/ShovelRadiusManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/KillAtEveryFileOperation.h"

namespace loam::game {
namespace {

// Shovel 25, 30, 40 (prices 0, 50, 100); battery 6, 8 (0, 70); bag 10, 20, 30 (0, 40, 90).
std::shared_ptr<const ParametersUpgradeConfig> Tables() {
    // An entry's position is its level, and its price is what reaching that level costs: the
    // shovel goes from level 0 to 1 for 50 and from 1 to 2 for 100. Level 0 is the start and costs
    // nothing.
    auto c = std::make_shared<ParametersUpgradeConfig>();
    c->refillBatteryPrice = 15;
    c->refillHealthPrice = 20;
    c->priceOf10NewSlots = 150;
    c->ShovelUpgradeParameters = {{25, 0}, {30, 50}, {40, 100}};
    c->BatteryUpgradeParameters = {{6, 0}, {8, 70}};
    c->InventoryUpgradeParameters = {{10, 0}, {20, 40}, {30, 90}};
    return c;
}

class ParameterUpgradesTest : public loam::test::EngineTest {
protected:
    void TearDown() override {
        // levelChanged is static and outlives the fixture, while its handler captures this. It has
        // to be removed before the fixture is destroyed.
        ParameterUpgradesManager::levelChanged.UnsubscribeAll(this);
        EngineTest::TearDown();
    }
    // Preferences and tables are set before Begin, because the managers take them up as the scene
    // begins; without tables the shipped ones would be loaded. A test may call this again after a
    // restart.
    void StartScene(int money = 0) {
        Preferences::SetInt("CurrentMoney", money);
        Preferences::SetInt("isMoneyGifted", 1);
        GameObject* managers = scene().CreateObject("Managers");
        // The parameter hides the member of the same name, hence this->.
        this->money = managers->AddComponent<CurrencyManager>();
        upgrades = managers->AddComponent<ParameterUpgradesManager>();
        upgrades->upgradeConfig = Tables();
        radius = managers->AddComponent<ShovelRadiusManager>();
        GameObject* player = scene().CreateObject("Player");
        battery = player->AddComponent<PlayerShovelBatteryScript>();
        bag = player->AddComponent<PlayerInventoryScript>();
        scene().Begin();
        // A second StartScene in one test would otherwise leave two handlers and count each event
        // twice. Subscribing after Begin keeps events raised during the start out of redraws.
        ParameterUpgradesManager::levelChanged.UnsubscribeAll(this);
        ParameterUpgradesManager::levelChanged.Subscribe(
            [this](UpgradeParameters p) { redraws.push_back(p); }, this);
    }

    CurrencyManager* money = nullptr;
    ParameterUpgradesManager* upgrades = nullptr;
    ShovelRadiusManager* radius = nullptr;
    PlayerShovelBatteryScript* battery = nullptr;
    PlayerInventoryScript* bag = nullptr;
    // Collects one entry per event over the whole test; StartScene does not empty it.
    std::vector<UpgradeParameters> redraws;
};

TEST_F(ParameterUpgradesTest, FirstRunAppliesLevelZeroOfEveryTable) {
    StartScene();
    EXPECT_EQ(upgrades->CurShovelLVL(), 0);
    EXPECT_EQ(upgrades->CurBatteryLVL(), 0);
    EXPECT_EQ(upgrades->CurInventoryLVL(), 0);
    // The table holds the radius in tenths, so 25 gives 2.5.
    EXPECT_FLOAT_EQ(radius->ShovelRadius(), 2.5f);
    EXPECT_EQ(battery->MaxBatteryEnergy(), 6);
    EXPECT_EQ(bag->MaxWeight(), 10);
    EXPECT_EQ(upgrades->RefillBateryPrice(), 15);
    EXPECT_EQ(upgrades->RefillHealthPrice(), 20);
    EXPECT_EQ(upgrades->priceOf10NewChestSlots(), 150);
}

TEST_F(ParameterUpgradesTest, TwoPurchasesReachTheTopAndAThirdIsRefused) {
    StartScene(1000);
    EXPECT_EQ(upgrades->NextLevelPrice(UpgradeParameters::Shovel), 50);
    EXPECT_TRUE(upgrades->BuyUpgrade(UpgradeParameters::Shovel));
    EXPECT_TRUE(upgrades->BuyUpgrade(UpgradeParameters::Shovel));
    EXPECT_EQ(upgrades->CurShovelLVL(), 2);
    EXPECT_FLOAT_EQ(radius->ShovelRadius(), 4.0f);
    EXPECT_EQ(Preferences::GetInt("CurShovelLVL"), 2);
    // 1000 less 50 for level 1 and 100 for level 2.
    EXPECT_EQ(money->CurrentMoney(), 850);
    EXPECT_TRUE(Log::Contains("Parameter Shovel updated"));

    EXPECT_TRUE(upgrades->IsAtTopLevel(UpgradeParameters::Shovel));
    EXPECT_EQ(upgrades->NextLevelPrice(UpgradeParameters::Shovel), std::nullopt);
    EXPECT_FALSE(upgrades->BuyUpgrade(UpgradeParameters::Shovel));
    EXPECT_FALSE(upgrades->UpdateParameter(UpgradeParameters::Shovel));
    EXPECT_EQ(upgrades->CurShovelLVL(), 2);
    EXPECT_EQ(Preferences::GetInt("CurShovelLVL"), 2);
    EXPECT_EQ(money->CurrentMoney(), 850) << "nothing is charged at the top";
    // Two raises and the refused purchase; the refused raise itself changes nothing to redraw.
    EXPECT_EQ(redraws.size(), 3u);

    // The level comes back from the preferences. The balance of 0 shows that the radius of 4.0 is
    // restored without being paid for again.
    Restart();
    StartScene(0);
    EXPECT_EQ(upgrades->CurShovelLVL(), 2);
    EXPECT_FLOAT_EQ(radius->ShovelRadius(), 4.0f);
}

TEST_F(ParameterUpgradesTest, NotEnoughMoneyBuysNothing) {
    // One short of the 40 that the first bag upgrade costs. The refusal still sends one event, and
    // the single coin added below makes the same purchase succeed and leaves exactly 0.
    StartScene(39);
    EXPECT_FALSE(upgrades->BuyUpgrade(UpgradeParameters::Inventory));
    EXPECT_EQ(upgrades->CurInventoryLVL(), 0);
    EXPECT_EQ(money->CurrentMoney(), 39);
    EXPECT_EQ(redraws, (std::vector<UpgradeParameters>{UpgradeParameters::Inventory}));
    money->AddMoney(1);
    EXPECT_TRUE(upgrades->BuyUpgrade(UpgradeParameters::Inventory));
    EXPECT_EQ(bag->MaxWeight(), 20);
    EXPECT_EQ(money->CurrentMoney(), 0);
}

TEST_F(ParameterUpgradesTest, ARaisedBatteryKeepsItsEnergyAndRechargesToTheNewMaximum) {
    Preferences::SetInt("CurBatteryEnergy", 3);
    // Marks the battery as used before, so that the stored energy of 3 is what the scene starts
    // with.
    Preferences::SetInt("isFirstTimeGameOpenedBattery", 1);
    StartScene(100);
    ASSERT_TRUE(upgrades->BuyUpgrade(UpgradeParameters::Battery));
    EXPECT_EQ(battery->MaxBatteryEnergy(), 8);
    // The purchase raises the maximum from 6 to 8 but does not fill the battery; the missing 5
    // units come from the recharge during the steps below.
    EXPECT_EQ(battery->CurBatteryEnergy(), 3);
    Step(60 * 5);
    EXPECT_EQ(battery->CurBatteryEnergy(), 8);
}

// A level stored before the table shrank (or written past the top by an old purchase).
struct StoredLevelCase {
    int stored;
    int levelAfterStart;
    float radius;
    bool sellsMore;
    bool warned;
};

class StoredLevel : public ParameterUpgradesTest, public ::testing::WithParamInterface<StoredLevelCase> {};

// A level past the top keeps its number but uses the top entry: stored 50 reads as 50, with a
// radius of 4.0 and nothing left to buy. A negative one counts as 0: stored -2 gives 2.5 and can
// be raised. Both log a warning.
TEST_P(StoredLevel, IsBroughtIntoTheTableWithoutBeingRewritten) {
    const auto c = GetParam();
    Preferences::SetInt("CurShovelLVL", c.stored);
    StartScene(1000);
    EXPECT_EQ(upgrades->CurShovelLVL(), c.levelAfterStart);
    EXPECT_FLOAT_EQ(radius->ShovelRadius(), c.radius);
    // Checked before the purchase below, since a successful one writes a new level.
    EXPECT_EQ(Preferences::GetInt("CurShovelLVL"), c.stored) << "the stored level is kept";
    EXPECT_EQ(upgrades->BuyUpgrade(UpgradeParameters::Shovel), c.sellsMore);
    bool warned = false;
    for (const auto& line : Log::Captured())
        warned = warned || line.text.find("Stored Shovel level") != std::string::npos;
    EXPECT_EQ(warned, c.warned);
}

INSTANTIATE_TEST_SUITE_P(Levels, StoredLevel,
                         ::testing::Values(StoredLevelCase{1, 1, 3.0f, true, false},
                                           StoredLevelCase{2, 2, 4.0f, false, false},   // the top
                                           StoredLevelCase{3, 3, 4.0f, false, true},    // one past
                                           StoredLevelCase{50, 50, 4.0f, false, true},  // far past
                                           StoredLevelCase{-2, 0, 2.5f, true, true}));

// A kill before any file operation of a purchase (the money, the level, the action's record):
// the next start finds the money and the level as before, or the money taken once and the level
// raised once.
TEST_F(ParameterUpgradesTest, APurchaseIsOneChangeUnderAKillAtAnyPoint) {
    int before = 0, bought = 0;
    const auto prepare = [&] {
        // The engine goes first and its writes are flushed, so that the directory can be emptied
        // without files in use or late writes bringing some back.
        engine.reset();
        TextFile::Flush();
        for (const auto& entry : std::filesystem::directory_iterator(dataDir))
            std::filesystem::remove_all(entry.path());
    };
    const auto act = [&](const std::function<void()>& arm) {
        StartEngine();
        StartScene(100);
        // Armed after the scene has started, so the start's own file operations are not among the
        // kill points.
        arm();
        (void)upgrades->BuyUpgrade(UpgradeParameters::Shovel);
        // Disarmed before the engine shuts down, so that file operations from there on are not
        // counted.
        FaultInjection::SetHook({});
        engine.reset();
    };
    const auto check = [&](int, int) {
        StartEngine();
        // The scene reads the stores as they are (StartScene would set the money).
        GameObject* managers = scene().CreateObject("Managers");
        money = managers->AddComponent<CurrencyManager>();
        upgrades = managers->AddComponent<ParameterUpgradesManager>();
        upgrades->upgradeConfig = Tables();
        scene().Begin();
        // The level decides which balance is right: 100 at level 0, or 100 - 50 = 50 at level 1. A
        // raised level with the old money, or the reverse, fails.
        const int level = upgrades->CurShovelLVL();
        if (level == 0) {
            ++before;
            EXPECT_EQ(money->CurrentMoney(), 100) << "not bought: the money is all there";
        } else {
            ++bought;
            EXPECT_EQ(level, 1);
            EXPECT_EQ(money->CurrentMoney(), 50) << "bought once";
        }
        engine.reset();
    };
    const int runs = loam::test::KillAtEveryFileOperation(prepare, act, check);
    // Kills must have landed on both sides of the change, or the test would have shown just one
    // outcome.
    EXPECT_GT(before, 0);
    EXPECT_GT(bought, 0);
    std::printf("[ figures  ] %d kills during a purchase: %d before, %d bought once\n", runs, before, bought);
    // check ends without an engine, so one is started again for the fixture's teardown.
    StartEngine();
}

TEST_F(ParameterUpgradesTest, PaidToolLookupTakesTheFirstEntryOfAType) {
    GameObject* go = scene().CreateObject("Managers");
    auto* tools = go->AddComponent<PaidToolsGeneralManager>();
    auto config = std::make_shared<PaidToolsConfig>();
    // Two drills with different prices show that the order in the list decides: the first at 300
    // is found, not the cheaper one at 5. A type without an entry gives nullopt.
    config->tools = {{PaidToolType::Drill, "drill_a", 300},
                     {PaidToolType::Drill, "drill_b", 5},
                     {PaidToolType::Tractor, "tractor", 0}};
    tools->paidToolsConfig = config;
    scene().Begin();
    ASSERT_TRUE(tools->GetPaidToolData(PaidToolType::Drill).has_value());
    EXPECT_EQ(tools->GetPaidToolData(PaidToolType::Drill)->icon, "drill_a");
    EXPECT_EQ(tools->GetPaidToolData(PaidToolType::Drill)->price, 300);
    EXPECT_EQ(tools->GetPaidToolData(PaidToolType::EarthAuger), std::nullopt);
}

// No table is assigned here, so the manager has to load one as the scene begins. The bag is
// compared with the loaded table instead of a fixed number, which lets the shipped values change
// without touching this test.
TEST_F(ParameterUpgradesTest, TheShippedTablesLoadWhenTheSceneSetsNone) {
    GameObject* managers = scene().CreateObject("Managers");
    upgrades = managers->AddComponent<ParameterUpgradesManager>();
    bag = managers->AddComponent<PlayerInventoryScript>();
    scene().Begin();
    ASSERT_NE(upgrades->upgradeConfig, nullptr);
    EXPECT_EQ(bag->MaxWeight(), upgrades->upgradeConfig->InventoryUpgradeParameters[0].newInventorySpace);
    // This scene adds no paid tools manager, so Instance has to supply one with a configuration
    // that knows the drill.
    EXPECT_NE(PaidToolsGeneralManager::Instance()->GetPaidToolData(PaidToolType::Drill), std::nullopt);
}

}  // namespace
}  // namespace loam::game
