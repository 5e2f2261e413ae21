/*
 * Checks the battery and health bars, the depth text and the three-slot tool bar. The gauge and
 * depth tests call the formulas directly; the others go through Build, which writes the saves,
 * makes the managers, the inventory window and the HUD objects, and only then begins the scene.
 * From there a test changes the battery, the health or the bag, steps frames, and reads sliders,
 * panels and highlights. Tool choices arrive through a static event, which the fixture collects in
 * `held` and leaves again in TearDown.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/storage/SaveFile.h"
#include "game/player/PlayerHealthManager.h"
#include "game/player/PlayerShovelBatteryScript.h"
#include "game/ui/BottomUIInventoryBar.h"
#include "game/ui/HudGauges.h"
#include "game/ui/NotificationPanelScript.h"
#include "game/ui/NotificationsManager.h"
#include "game/utils/SaveFiles.h"
#include "tests/game/player/PlayerTestScene.h"
#include "tests/game/ui/InventoryWindowScene.h"
#include "tests/support/EngineTest.h"

namespace loam::game {
namespace {

Slider* MakeSlider(Scene& s, Transform* parent, const char* name) {
    RectTransform* rt = CreateUIObject(s, name, parent, {}, {300, 30});
    auto* slider = rt->gameObject().AddComponent<Slider>();
    slider->SetValueWithoutNotify(1);
    return slider;
}

// A catalogue whose marker is a tool and whose gold is a find.
std::shared_ptr<const TreasuresConfig> ToolCatalogue() {
    // A copy of the small catalogue takes the marker, so the shared one stays as it is for other
    // tests.
    auto c = std::make_shared<TreasuresConfig>(*testing::SmallCatalogue());
    TreasureData marker;
    marker.itemType = ItemType::Marker;
    marker.weight = 1;
    marker.isATool = true;
    marker.treasureIcon = "item_marker";
    c->items.push_back(marker);
    return c;
}

class HudTest : public loam::test::EngineTest {
protected:
    // The bag's content and the slot layout are on disk before the scene begins, because the bag
    // and the window read them at their start. `layout` holds one item name per slot, with "None"
    // for an empty one.
    void Build(const ItemCountMap& content, std::vector<std::string> layout) {
        ASSERT_TRUE(
            SaveFile::Save(dataDir / "inventory.json", PlayerInventoryScript::InventoryData(content)));
        InventoryPanelScript::ItemSlotsData d;
        d.itemInSlots = std::move(layout);
        ASSERT_TRUE(SaveFile::Save(SaveFiles::InventorySlotsPath(), d));
        // Capacity and largest bag are both 4, so the window has four slots and no placeholders.
        w = testing::BuildInventoryWindow(scene(), ToolCatalogue(), 4, 4);
        GameObject* managers = scene().Find("Managers");
        battery = managers->AddComponent<PlayerShovelBatteryScript>();
        health = managers->AddComponent<PlayerHealthManager>();
        Transform* canvas = &scene().Find("Canvas")->transform();
        // The banner, to read its message.
        auto* notifications = managers->AddComponent<NotificationsManager>();
        RectTransform* banner = CreateUIObject(scene(), "Banner", canvas);
        auto* panel = banner->gameObject().AddComponent<NotificationPanelScript>();
        panel->notificationText =
            CreateUIObject(scene(), "BannerText", &banner->transform())->gameObject().AddComponent<Text>();
        notifications->notificationPanelScript = panel;

        GameObject* hud = scene().CreateObject("Hud", canvas);
        batteryBar = hud->AddComponent<BatteryProgressBarScript>();
        batteryBar->fillSlider = MakeSlider(scene(), canvas, "BatterySlider");
        healthBar = hud->AddComponent<HealthProgressBarScript>();
        healthBar->fillSlider = MakeSlider(scene(), canvas, "HealthSlider");
        zeroPanel = scene().CreateObject("ZeroHealth", canvas);
        healthBar->ZeroHealthPanelNotification = zeroPanel;

        bar = hud->AddComponent<BottomUIInventoryBarScript>();
        // Three tool slots face a window of four, so the window's last slot has no counterpart
        // here.
        for (int i = 0; i < 3; ++i) {
            RectTransform* rt = CreateUIObject(scene(), "ToolBarSlot" + std::to_string(i), canvas);
            auto* slot = rt->gameObject().AddComponent<BottomInventoryToolBarSlotScript>();
            slot->button = rt->gameObject().AddComponent<Button>();
            slot->itemIcon = rt->gameObject().AddComponent<Image>();
            slot->highlightFrame = scene().CreateObject("Frame", &rt->transform());
            slot->mainPanel = scene().CreateObject("Panel", &rt->transform());
            bar->slots.push_back(slot);
        }
        auto* shovel =
            CreateUIObject(scene(), "ShovelSlot", canvas)->gameObject().AddComponent<UIShovelSlotScript>();
        shovel->highlightObj = scene().CreateObject("ShovelFrame", &shovel->transform());
        bar->shovelSlotScript = shovel;
        // A null item means that no tool is chosen and the shovel is in hand; it is recorded as
        // None. `this` is the key under which TearDown removes the listener.
        BottomUIInventoryBarScript::itemToHoldChosen().Subscribe(
            [this](const TreasureData* d) { held.push_back(d ? d->itemType : ItemType::None); }, this);
        scene().Begin();
        Step();
    }
    void TearDown() override {
        // The event is reached through a static function and so outlasts the fixture. The listener
        // captures `this`, so it has to go before the fixture does.
        BottomUIInventoryBarScript::itemToHoldChosen().UnsubscribeAll(this);
        EngineTest::TearDown();
    }
    bool Highlighted(int i) const { return bar->slots[i]->highlightFrame->activeSelf(); }
    std::string Banner() { return scene().Find("BannerText")->GetComponent<Text>()->text; }

    testing::InventoryWindow w;
    PlayerShovelBatteryScript* battery = nullptr;
    PlayerHealthManager* health = nullptr;
    BatteryProgressBarScript* batteryBar = nullptr;
    HealthProgressBarScript* healthBar = nullptr;
    GameObject* zeroPanel = nullptr;
    BottomUIInventoryBarScript* bar = nullptr;
    std::vector<ItemType> held;
};

TEST(HudGauge, MovesTowardItsTargetByTheStepFactor) {
    // 0.02 s × 5 = 0.1 of the way per physics step.
    EXPECT_NEAR(SmoothGauge(1.0f, 0.5f, 5), 0.95f, 1e-6f);
    // 0.02 × 1000 would be a factor of 20 and overshoot far past the target; with the cap the
    // gauge lands on it.
    EXPECT_NEAR(SmoothGauge(0.0f, 1.0f, 1000), 1.0f, 1e-6f);  // the factor is capped at 1
    // A plain step would leave 0.0009. The comparison is exact because the gauge has to reach 0
    // itself, not just come near it.
    EXPECT_EQ(SmoothGauge(0.001f, 0.0f, 5), 0.0f);            // a nearly empty bar settles at 0
}

// The expected texts fit the first height minus the second, divided by 3: (-5.9 - 3.1) / 3 = -3.0,
// and (52.75 - 64) / 3 = -3.75, shown as -3.8. 63.9 against 64 gives about -0.03, which rounds to
// zero and loses its sign.
TEST(HudDepth, ReadsNegativeBelowTheSurfaceWithOneDecimal) {
    EXPECT_EQ(DepthPanelScript::DepthText(-5.9f, 3.1f), "Depth: -3.0m.");
    EXPECT_EQ(DepthPanelScript::DepthText(64, 64), "Depth: 0.0m.");
    EXPECT_EQ(DepthPanelScript::DepthText(63.9f, 64), "Depth: 0.0m.") << "no minus sign on a zero";
    EXPECT_EQ(DepthPanelScript::DepthText(52.75f, 64), "Depth: -3.8m.");
}

TEST_F(HudTest, TheBatteryBarGlidesTowardTheChargeAndTheHealthBarShowsTheZeroPanel) {
    Build({}, {});
    battery->passiveRefillnessSpeed1PerSec = 1e6f;  // no recharge while the bar glides
    Step(60);                                       // past the battery's first fill at start
    Step(600);
    ASSERT_NEAR(batteryBar->fillSlider->value(), 1.0f, 1e-3f);
    battery->MinusEnergy(battery->MaxBatteryEnergy() / 2);
    Step();  // one frame of 1/60 s: no physics step or one, depending on the accumulator
    const float after = batteryBar->fillSlider->value();
    EXPECT_LT(after, 1.0f);
    // One physics step leads from 1.0 to 0.95 and a second would lead to 0.905, so the bound
    // catches a bar that jumps to its target.
    EXPECT_GE(after, 0.9f);  // at most one factor of 0.1 of the way to 0.5 per step
    // 600 frames are 10 s, about 500 physics steps; the remaining distance shrinks by a tenth at
    // each, so nothing measurable is left.
    Step(600);
    EXPECT_NEAR(batteryBar->fillSlider->value(), 0.5f, 1e-3f);
    EXPECT_FALSE(zeroPanel->activeSelf());
    health->MinusHealth(health->MaxHealth());
    Step(600);
    EXPECT_TRUE(zeroPanel->activeSelf());
    health->RefillHealth();
    // Two frames are far too short for the bar to glide back to full, so the panel has to close
    // without waiting for that.
    Step(2);
    EXPECT_FALSE(zeroPanel->activeSelf());
}

TEST_F(HudTest, ToolBarMirrorsTheFirstSlotsAndOnlyToolsGoInHand) {
    ItemCountMap bag;
    bag.Set(ItemType::Gold, 1);
    bag.Set(ItemType::Marker, 1);
    Build(bag, {"Gold", "None", "Marker", "None"});
    // An assertion that ends the test, since the next line reads through the pointer.
    ASSERT_TRUE(bar->slots[0]->itemData);
    EXPECT_EQ(bar->slots[0]->itemData->itemType, ItemType::Gold);
    EXPECT_FALSE(bar->slots[1]->itemData);
    ASSERT_TRUE(bar->slots[2]->itemData);
    EXPECT_EQ(bar->slots[2]->itemData->itemType, ItemType::Marker);
    // With nothing chosen yet, the shovel is the one highlighted.
    EXPECT_TRUE(bar->shovelSlotScript->highlightObj->activeSelf());

    bar->slots[1]->OnButtonClick();  // empty: nothing
    bar->slots[0]->OnButtonClick();  // a find
    EXPECT_EQ(Banner(), "You can use only Tool-type objects");
    // Neither the empty slot nor the find may raise the event; a refused find only changes the
    // banner.
    EXPECT_TRUE(held.empty());
    bar->slots[2]->OnButtonClick();  // the marker
    EXPECT_EQ(held, (std::vector<ItemType>{ItemType::Marker}));
    EXPECT_TRUE(Highlighted(2));
    EXPECT_FALSE(bar->shovelSlotScript->highlightObj->activeSelf());
}

// A layout save (a pick-up, a drag) keeps the chosen tool in hand while the bag holds it; the
// shovel comes back when the tool left the bag.
TEST_F(HudTest, TheChosenToolStaysInHandUntilItsItemLeavesTheBag) {
    ItemCountMap bag;
    bag.Set(ItemType::Marker, 1);
    Build(bag, {"Marker", "None", "None", "None"});
    bar->slots[0]->OnButtonClick();
    ASSERT_EQ(held, (std::vector<ItemType>{ItemType::Marker}));
    // The gold goes into the bag and the window is then set up again from the bag's content, which
    // saves the layout while the marker is in hand.
    ASSERT_TRUE(w.bag->AddTreasureToInventoryByDragging(ItemType::Gold, 1));
    w.window->SetUpWindow(w.bag->collectedTreasures);  // what a pick-up does
    // Still one entry: the new layout neither raises the event a second time nor drops the
    // highlight.
    EXPECT_EQ(held.size(), 1u);
    EXPECT_TRUE(Highlighted(0));
    w.window->SpendOneObjectOfType(ItemType::Marker);
    // Spending the last marker raises the event with a null item, recorded as None.
    EXPECT_EQ(held, (std::vector<ItemType>{ItemType::Marker, ItemType::None}));
    EXPECT_TRUE(bar->shovelSlotScript->highlightObj->activeSelf());
    // The gold does not move up into the freed slot, so the first tool slot is empty.
    EXPECT_FALSE(bar->slots[0]->itemData);
}

}  // namespace
}  // namespace loam::game
