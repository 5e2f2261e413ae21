#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/core/Scene.h"
#include "engine/storage/FaultInjection.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/TextFile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIObject.h"
#include "game/managers/CurrencyManager.h"
#include "game/managers/ParameterUpgradesManager.h"
#include "game/player/PlayerHealthManager.h"
#include "game/player/PlayerInventoryScript.h"
#include "game/player/PlayerShovelBatteryScript.h"
#include "game/player/ShovelRadiusManager.h"
#include "game/ui/PaidToolBuyPanelScript.h"
#include "game/ui/ShopPanels.h"
#include "game/ui/UpgradesPanelManager.h"
#include "tests/game/player/PlayerTestScene.h"
#include "tests/support/EngineTest.h"
#include "tests/support/KillAtEveryFileOperation.h"

namespace loam::game {
namespace {

// Shovel radius 25, 30, 40 (prices 0, 50, 100); battery 6, 8 (0, 70); bag 10, 20 (0, 40).
std::shared_ptr<ParametersUpgradeConfig> Tables() {
    auto c = std::make_shared<ParametersUpgradeConfig>();
    c->refillBatteryPrice = 15;
    c->refillHealthPrice = 20;
    c->ShovelUpgradeParameters = {{25, 0}, {30, 50}, {40, 100}};
    c->BatteryUpgradeParameters = {{6, 0}, {8, 70}};
    c->InventoryUpgradeParameters = {{10, 0}, {20, 40}};
    return c;
}

Text* AddText(Scene& s, const char* name, Transform* parent) {
    return CreateUIObject(s, name, parent)->gameObject().AddComponent<Text>();
}

BuyButton AddBuyButton(Scene& s, Transform* parent) {
    RectTransform* rt = CreateUIObject(s, "Buy", parent);
    BuyButton b;
    b.buyButton = rt->gameObject().AddComponent<Button>();
    b.buttonImage = rt->gameObject().AddComponent<Image>();
    b.buttonEnabledSprite = "on";
    b.buttonDisabledSprite = "off";
    return b;
}

class ShopPanelsTest : public loam::test::EngineTest {
protected:
    // The managers with `tables`, the money `money` and the shovel at `shovelLevel`; the upgrades
    // window (hidden); the scene has started.
    void Start(int money, std::shared_ptr<const ParametersUpgradeConfig> tables = Tables(),
               int shovelLevel = 0) {
        Preferences::SetInt("CurrentMoney", money);
        Preferences::SetInt("isMoneyGifted", 1);
        Preferences::SetInt("CurShovelLVL", shovelLevel);
        GameObject* managers = scene().CreateObject("Managers");
        managers->AddComponent<CurrencyManager>();
        upgrades = managers->AddComponent<ParameterUpgradesManager>();
        upgrades->upgradeConfig = tables;
        managers->AddComponent<ShovelRadiusManager>();
        GameObject* player = scene().CreateObject("Player");
        battery = player->AddComponent<PlayerShovelBatteryScript>();
        battery->passiveRefillnessSpeed1PerSec = 1e6f;  // no recharge during a test
        health = player->AddComponent<PlayerHealthManager>();
        player->AddComponent<PlayerInventoryScript>();

        GameObject* canvas = scene().CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        Transform* root = &canvas->transform();
        window = scene().CreateObject("Window", root)->AddComponent<UpgradesPanelManager>();
        window->windowPanel = &CreateUIObject(scene(), "Panel", root)->gameObject();
        window->curMoneyText = AddText(scene(), "Money", root);
        shovel = scene().CreateObject("Shovel", root)->AddComponent<ParameterUpgradePanelScript>();
        shovel->parameterType = UpgradeParameters::Shovel;
        shovel->valueChangeText = AddText(scene(), "Value", &shovel->transform());
        shovel->priceText = AddText(scene(), "Price", &shovel->transform());
        shovel->button = AddBuyButton(scene(), &shovel->transform());
        window->shovelUpgradePanel = shovel;
        refill = scene().CreateObject("Refill", root)->AddComponent<RefillBatteryPanelScript>();
        refill->priceText = AddText(scene(), "Price", &refill->transform());
        refill->button = AddBuyButton(scene(), &refill->transform());
        window->refillBatteryPanelScript = refill;
        scene().Begin();
        Step(30);  // the first-run battery fill
        window->ShowPanel(true);
    }
    static int Money() { return CurrencyManager::Existing()->CurrentMoney(); }

    ParameterUpgradesManager* upgrades = nullptr;
    PlayerShovelBatteryScript* battery = nullptr;
    PlayerHealthManager* health = nullptr;
    UpgradesPanelManager* window = nullptr;
    ParameterUpgradePanelScript* shovel = nullptr;
    RefillBatteryPanelScript* refill = nullptr;
};

struct PanelCase {
    const char* name;
    std::vector<ShovelUpgradeParameters> table;
    int level, money;
    const char* value;
    const char* price;
    bool usable;
    float bar;
};

class UpgradePanelCases : public ShopPanelsTest, public ::testing::WithParamInterface<PanelCase> {};

// What the shovel's panel shows for a level of its table and the money: the values now and next,
// the price ("Free", "MAX"), whether the buy control is usable (and its picture), the bar's target.
TEST_P(UpgradePanelCases, ShowsTheLevelThePriceAndWhetherItCanBeBought) {
    const PanelCase& c = GetParam();
    auto tables = Tables();
    tables->ShovelUpgradeParameters = c.table;
    Start(c.money, tables, c.level);
    EXPECT_EQ(shovel->valueChangeText->text, c.value);
    EXPECT_EQ(shovel->priceText->text, c.price);
    EXPECT_EQ(shovel->button.usable(), c.usable);
    EXPECT_EQ(shovel->button.buttonImage->sprite, c.usable ? "on" : "off");
    EXPECT_FLOAT_EQ(shovel->neededProgressSliderValue, c.bar);
}

const std::vector<ShovelUpgradeParameters> kShovel{{25, 0}, {30, 50}, {40, 100}};

INSTANTIATE_TEST_SUITE_P(
    Levels, UpgradePanelCases,
    ::testing::Values(PanelCase{"first_level", kShovel, 0, 50, "25 -> 30", "$50", true, 0},
                      PanelCase{"one_unit_short", kShovel, 0, 49, "25 -> 30", "$50", false, 0},
                      PanelCase{"middle_level", kShovel, 1, 500, "30 -> 40", "$100", true, 0.5f},
                      PanelCase{"top_level", kShovel, 2, 500, "40", "MAX", false, 1},
                      PanelCase{"stored_beyond_the_table", kShovel, 7, 500, "40", "MAX", false, 1},
                      PanelCase{"free_level", {{25, 0}, {30, 0}}, 0, 0, "25 -> 30", "Free", true, 0},
                      PanelCase{"single_level_table", {{25, 0}}, 0, 500, "25", "MAX", false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Buying: refused with one unit short and at the top (nothing changes), bought once with the
// exact money (the level rises, the money falls, the panel redraws to the next level).
TEST_F(ShopPanelsTest, AnUpgradeIsRefusedShortOfMoneyAndAtTheTop) {
    Start(49);
    shovel->BuyUpdate();
    EXPECT_EQ(Money(), 49);
    EXPECT_EQ(upgrades->CurShovelLVL(), 0);

    CurrencyManager::Existing()->AddMoney(101);  // 150: both levels exactly
    shovel->BuyUpdate();
    EXPECT_EQ(upgrades->CurShovelLVL(), 1);
    EXPECT_EQ(Money(), 100);
    EXPECT_EQ(shovel->valueChangeText->text, "30 -> 40");
    EXPECT_EQ(ShovelRadiusManager::Existing()->ShovelRadius(), 3.0f) << "the new radius applies at once";
    shovel->BuyUpdate();
    EXPECT_EQ(upgrades->CurShovelLVL(), 2);
    EXPECT_EQ(Money(), 0);

    CurrencyManager::Existing()->AddMoney(1000);
    shovel->BuyUpdate();
    EXPECT_EQ(upgrades->CurShovelLVL(), 2) << "nothing above the top level";
    EXPECT_EQ(Money(), 1000) << "no money taken at the top level";
    EXPECT_EQ(shovel->priceText->text, "MAX");
    EXPECT_EQ(Preferences::GetInt("CurShovelLVL"), 2);
}

// The window's money label glides to the money after a purchase: between the two amounts for a
// few frames, then exactly the money; the bar glides to its level.
TEST_F(ShopPanelsTest, TheMoneyLabelAndTheBarGlideToTheirValues) {
    Start(200);
    Step();
    EXPECT_EQ(window->curMoneyText->text, "$200");
    shovel->BuyUpdate();
    Step(2);
    EXPECT_GT(window->shownMoney(), 150.0f);
    EXPECT_LT(window->shownMoney(), 200.0f) << "the label is on its way, not there at once";
    Step(60);
    EXPECT_EQ(window->curMoneyText->text, "$150");
}

// The battery refill: not usable while the battery is full whatever the money; usable when it is
// drained and the money covers it; bought once; refused one unit short.
TEST_F(ShopPanelsTest, TheBatteryRefillNeedsADrainedBatteryAndTheMoney) {
    Start(1000);
    ASSERT_EQ(battery->CurBatteryEnergy(), battery->MaxBatteryEnergy());
    EXPECT_FALSE(refill->button.usable());
    EXPECT_EQ(refill->priceText->text, "$15");
    EXPECT_FALSE(refill->BuyBatteryRefill());
    EXPECT_EQ(Money(), 1000);

    battery->MinusEnergy(4);
    window->UpdatePanels();
    EXPECT_TRUE(refill->button.usable());
    EXPECT_TRUE(refill->BuyBatteryRefill());
    EXPECT_EQ(battery->CurBatteryEnergy(), battery->MaxBatteryEnergy());
    EXPECT_EQ(Money(), 985);
    EXPECT_FALSE(refill->button.usable()) << "full again";

    battery->MinusEnergy(1);
    CurrencyManager::Existing()->SpendMoney(985 - 14);
    window->UpdatePanels();
    EXPECT_FALSE(refill->button.usable());
    EXPECT_FALSE(refill->BuyBatteryRefill());
    EXPECT_EQ(Money(), 14);
    EXPECT_LT(battery->CurBatteryEnergy(), battery->MaxBatteryEnergy());
}

// A paid tool's panel shows its picture, name, price and the money; buying it only answers that
// the money is short, whatever the money, and takes nothing.
TEST_F(ShopPanelsTest, APaidToolIsShownWithItsPriceButNotSold) {
    Start(5000);
    Transform* root = &window->transform();
    auto* tool = scene().CreateObject("PaidTool", root)->AddComponent<PaidToolBuyPanelScript>();
    tool->panel = &CreateUIObject(scene(), "Panel", root)->gameObject();
    tool->curMoney = AddText(scene(), "Money", root);
    tool->toolNameText = AddText(scene(), "Name", root);
    tool->toolPriceText = AddText(scene(), "Price", root);
    tool->toolIconImage = CreateUIObject(scene(), "Icon", root)->gameObject().AddComponent<Image>();
    tool->SetUpPanel({PaidToolType::EarthAuger, "earth_auger", 1200});
    tool->ShowPanel(true);
    EXPECT_EQ(tool->toolNameText->text, "Earth Auger");
    EXPECT_EQ(tool->toolPriceText->text, "$1200");
    EXPECT_EQ(tool->curMoney->text, "$5000");
    EXPECT_EQ(tool->toolIconImage->sprite, "earth_auger");
    testing::BannerRecorder banners;
    tool->Buy();
    EXPECT_EQ(banners.Count("Not enough money."), 1);
    EXPECT_EQ(Money(), 5000);
}

// A kill before any file operation of a refill (the money, the energy, the action's record): the
// next start finds the money and the energy as before, or the money taken once and the battery full.
TEST_F(ShopPanelsTest, ARefillIsOneChangeUnderAKillAtAnyPoint) {
    int before = 0, bought = 0;
    const auto prepare = [&] {
        engine.reset();
        TextFile::Flush();
        for (const auto& entry : std::filesystem::directory_iterator(dataDir))
            std::filesystem::remove_all(entry.path());
        StartEngine();
        Preferences::SetInt("CurrentMoney", 100);
        Preferences::SetInt("isMoneyGifted", 1);
        Preferences::SetInt("isFirstTimeGameOpenedBattery", 1);
        Preferences::SetInt("CurBatteryEnergy", 2);
        engine.reset();
    };
    const auto startGame = [&] {
        GameObject* managers = scene().CreateObject("Managers");
        managers->AddComponent<CurrencyManager>();
        managers->AddComponent<ParameterUpgradesManager>()->upgradeConfig = Tables();
        battery = scene().CreateObject("Player")->AddComponent<PlayerShovelBatteryScript>();
        battery->passiveRefillnessSpeed1PerSec = 1e6f;
        refill = scene().CreateObject("Refill")->AddComponent<RefillBatteryPanelScript>();
        scene().Begin();
        Step();
    };
    const auto act = [&](const std::function<void()>& arm) {
        StartEngine();
        startGame();
        refill->UpdateButteryPanel(*Tables());
        arm();
        (void)refill->BuyBatteryRefill();
        FaultInjection::SetHook({});
        engine.reset();
    };
    const auto check = [&](int, int) {
        StartEngine();
        startGame();
        if (battery->CurBatteryEnergy() == battery->MaxBatteryEnergy()) {
            EXPECT_EQ(Money(), 85) << "refilled: paid once";
            ++bought;
        } else {
            EXPECT_EQ(battery->CurBatteryEnergy(), 2);
            EXPECT_EQ(Money(), 100) << "not refilled: nothing paid";
            ++before;
        }
        engine.reset();
    };
    const int runs = loam::test::KillAtEveryFileOperation(prepare, act, check);
    EXPECT_GT(before, 0);
    EXPECT_GT(bought, 0);
    std::printf("[ figures  ] %d kills during a refill: %d before, %d refilled once\n", runs, before, bought);
    StartEngine();
}

}  // namespace
}  // namespace loam::game
