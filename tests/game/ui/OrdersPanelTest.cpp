/*
 * Checks the orders panel from saved files to widgets: which card shows which order, its texts,
 * picture and progress bar, what collecting a reward does, and when the indicator on the open
 * button lights. A test writes the saved orders with SavedOrders, then calls Start, which builds
 * the scene and begins it; the files must be there before that. From then on it reports soil to
 * the orders manager or presses buttons. Cards and panel answer at once, while the indicator polls
 * and may lag by up to half a second.
 */
#include "game/ui/OrdersPanelScript.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SaveFile.h"
#include "game/managers/LastUsedIndexesWrapper.h"
#include "game/managers/TutorialManager.h"
#include "tests/game/analytics/RecordingEventAnalytics.h"
#include "tests/game/ui/OrdersTestScene.h"
#include "tests/support/EngineTest.h"

namespace loam::game {
namespace {

using test::Card;
using test::MakeOrder;
using test::MakePool;

class OrdersPanelTest : public loam::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto r = std::make_unique<loam::test::RecordingEventAnalytics>();
        // The recorder is handed over to Services in the next line. The plain pointer keeps it
        // readable from the tests, as moving the unique_ptr does not move the object.
        analytics = r.get();
        Services::InstallEventAnalytics(std::move(r));
        // The tutorial counts as completed, so it stays at step None when the panel is opened.
        Preferences::SetInt("isTutorCompleted", 1);
    }
    // An order is given as ore, index in the pool, units needed and units received, and a free
    // slot as nullopt. The second list holds one last used pool index per slot. A failed save ends
    // this helper with a fatal failure, but the test that called it goes on.
    void SavedOrders(std::vector<OrderSlot> orders, std::vector<int> indexes) {
        ASSERT_TRUE(SaveFile::Save(dataDir / "orders.json", ChosenOrderListWrapper{std::move(orders)}));
        ASSERT_TRUE(
            SaveFile::Save(dataDir / "lastUsedIndexes.json", LastUsedIndexesWrapper{std::move(indexes)}));
    }
    void Start(std::shared_ptr<const OrdersConfig> pool, int slots, bool withTutorialManager = true) {
        s = test::BuildOrdersScene(scene(), std::move(pool), slots);
        if (withTutorialManager) scene().Find("Managers")->AddComponent<TutorialManager>();
        scene().Begin();
    }
    static Text* Label(OrderContainerScript* card, const char* name) {
        return card->transform().Find(name)->gameObject().GetComponent<Text>();
    }
    static GameObject* Overlay(OrderContainerScript* card) {
        return &card->transform().Find("OrderCompletedPanel")->gameObject();
    }
    static Button* CollectButton(OrderContainerScript* card) {
        return card->transform()
            .Find("OrderCompletedPanel/CollectButton")
            ->gameObject()
            .GetComponent<Button>();
    }

    test::OrdersScene s;
    loam::test::RecordingEventAnalytics* analytics = nullptr;
};

TEST_F(OrdersPanelTest, ThreeOrdersGiveThreeCardsInSlotOrderReusedAfterACollection) {
    SavedOrders({ChosenOrderData{OreType::Sand, 0, 1, 1}, ChosenOrderData{OreType::Coal, 1, 2, 0},
                 ChosenOrderData{OreType::Dirt, 2, 3, 0}},
                {0, 1, 2});
    Start(MakePool({MakeOrder(OreType::Sand, 1), MakeOrder(OreType::Coal, 2), MakeOrder(OreType::Dirt, 3),
                    MakeOrder(OreType::Gold, 4)}),
          3);
    Transform* content = s.panel->contentTransform.Get();
    ASSERT_EQ(content->childCount(), 3);
    ASSERT_EQ(s.panel->containers.size(), 3u);
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(content->children()[slot]->gameObject().name, "OrderCard" + std::to_string(slot));
        EXPECT_EQ(s.panel->containers[slot].Get(), Card(scene(), slot));
        EXPECT_EQ(Card(scene(), slot)->chosenOrderData, *s.orders->chosenOrderDatas[slot]);
    }
    OrderContainerScript* first = Card(scene(), 0);
    EXPECT_EQ(Label(first, "OrderText")->text, "Dig up and sell 1 m<sup>3</sup> of Sand");

    s.panel->ShowPanel(true);
    // Slot 0 is already filled, 1 of 1. It gives up index 0, and 1 and 2 lie in the other slots,
    // so index 3, the gold order, is the one left to draw. The card object is kept and filled
    // anew, and its neighbour does not change.
    CollectButton(first)->Press();
    EXPECT_EQ(content->childCount(), 3);
    EXPECT_EQ(Card(scene(), 0), first);
    EXPECT_EQ(first->chosenOrderData.indexAtOrdersConfingList, 3);
    EXPECT_EQ(Label(first, "OrderText")->text, "Dig up and sell 4 m<sup>3</sup> of Gold");
    EXPECT_FALSE(Overlay(first)->activeSelf());
    EXPECT_EQ(Label(Card(scene(), 1), "OrderText")->text, "Dig up and sell 2 m<sup>3</sup> of Coal");
}

TEST_F(OrdersPanelTest, ACardShowsTheOrderTextsExactly) {
    SavedOrders({ChosenOrderData{OreType::Gold, 0, 12, 3}}, {0});
    Start(MakePool({MakeOrder(OreType::Gold, 12, 0, 120, 8, "customer_miner", "Gold for my teeth."),
                    MakeOrder(OreType::Sand, 1)}),
          1);
    OrderContainerScript* card = Card(scene(), 0);
    EXPECT_EQ(Label(card, "OrderText")->text, "Dig up and sell 12 m<sup>3</sup> of Gold");
    EXPECT_EQ(Label(card, "OrderDescriptionText")->text, "Gold for my teeth.");
    EXPECT_EQ(Label(card, "MoneyRewardText")->text, "+$120");
    EXPECT_EQ(Label(card, "ReputationRewardText")->text, "+8");
    EXPECT_EQ(card->customerIconImage->sprite, "customer_miner");
    EXPECT_FLOAT_EQ(card->progressSlider->value(), 0.25f);
    EXPECT_EQ(card->orderData, s.orders->pool().orders[0]);
}

TEST_F(OrdersPanelTest, TheSupTagIsRichTextThatRaisesTheThree) {
    SavedOrders({ChosenOrderData{OreType::Coal, 0, 10, 0}}, {0});
    Start(MakePool({MakeOrder(OreType::Coal, 10), MakeOrder(OreType::Sand, 1)}), 1);
    // The runs are the pieces the rich text is split into. Joined, they must give the text without
    // tags, and the 3 must be a run of its own in superscript.
    const auto runs = Label(Card(scene(), 0), "OrderText")->runs();
    bool raisedThree = false;
    std::string plain;
    for (const auto& run : runs) {
        plain += run.text;
        if (run.text == "3") raisedThree = run.style.superscript;
    }
    EXPECT_EQ(plain, "Dig up and sell 10 m3 of Coal");
    EXPECT_TRUE(raisedThree);
}

struct ProgressCase {
    const char* name;
    int needed, received;
    float bar;
    bool overlay;
};

class CardProgress : public OrdersPanelTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(CardProgress, BarAndOverlayFollowTheUnitsReceived) {
    const auto& c = GetParam();
    SavedOrders({ChosenOrderData{OreType::Coal, 0, c.needed, c.received}}, {0});
    Start(MakePool({MakeOrder(OreType::Coal, c.needed), MakeOrder(OreType::Sand, 1)}), 1);
    OrderContainerScript* card = Card(scene(), 0);
    EXPECT_FLOAT_EQ(card->progressSlider->value(), c.bar);
    EXPECT_EQ(Overlay(card)->activeSelf(), c.overlay);
    // The overlay, the card's own answer and the panel's answer must agree; with one card, the
    // panel's answer is that card's.
    EXPECT_EQ(card->isOrderCompleted(), c.overlay);
    EXPECT_EQ(s.panel->isAnyOrderCompleted(), c.overlay);
}

// The bar shows received / needed, so 4 of 10 gives 0.4, and 9 of 10 is not yet complete. An order
// for 0 units has no such quotient; it counts as filled, with a full bar and the overlay shown.
INSTANTIATE_TEST_SUITE_P(Cases, CardProgress,
                         ::testing::Values(ProgressCase{"None", 10, 0, 0, false},
                                           ProgressCase{"Coal4Of10", 10, 4, 0.4f, false},
                                           ProgressCase{"AlmostFilled", 10, 9, 0.9f, false},
                                           ProgressCase{"Filled", 10, 10, 1, true},
                                           ProgressCase{"WantsNothing", 0, 0, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrdersPanelTest, TheIndicatorLightsWithinHalfASecondOfAFilledOrder) {
    SavedOrders({ChosenOrderData{OreType::Coal, 0, 10, 4}}, {0});
    Start(MakePool({MakeOrder(OreType::Coal, 10), MakeOrder(OreType::Sand, 1)}), 1);
    Step(6);  // 0.1 s: the check ran at scene start and waits
    EXPECT_FALSE(s.indicator->activeSelf());
    s.orders->OnSoilRecieved(OreType::Coal, 6);
    EXPECT_TRUE(s.panel->isAnyOrderCompleted());
    EXPECT_FALSE(s.indicator->activeSelf());  // it follows at its next check, not at once
    // The limit of 60 frames ends the loop if the indicator does not light, so the test fails
    // instead of hanging.
    int frames = 0;
    while (!s.indicator->activeSelf() && frames < 60) {
        Step();
        ++frames;
    }
    EXPECT_TRUE(s.indicator->activeSelf());
    EXPECT_LE(frames, 30);  // 0.5 s of 1/60 s frames

    s.panel->ShowPanel(true);
    CollectButton(Card(scene(), 0))->Press();
    EXPECT_FALSE(s.panel->isAnyOrderCompleted());
    // The order drawn after the collection is not filled, so the next check, at most 30 frames
    // away, must put the indicator out again.
    Step(30);
    EXPECT_FALSE(s.indicator->activeSelf());
}

TEST_F(OrdersPanelTest, TheIndicatorCheckResumesWhenTheButtonIsShownAgain) {
    SavedOrders({ChosenOrderData{OreType::Coal, 0, 10, 4}}, {0});
    Start(MakePool({MakeOrder(OreType::Coal, 10), MakeOrder(OreType::Sand, 1)}), 1);
    Step();
    s.openButton->gameObject().SetActive(false);
    s.orders->OnSoilRecieved(OreType::Coal, 6);
    // The order is filled while the button's object is inactive, and 60 frames pass, twice the
    // check interval. A check loop that ended with the deactivation and did not start again would
    // leave the indicator dark after the button returns.
    Step(60);
    s.openButton->gameObject().SetActive(true);
    Step(31);
    EXPECT_TRUE(s.indicator->activeSelf());
}

// Disabling the component (not its object) stops the check too: enabling it again resumes the one
// check instead of adding another endless loop each time.
TEST_F(OrdersPanelTest, DisablingAndEnablingTheIndicatorCheckKeepsOneCheck) {
    SavedOrders({ChosenOrderData{OreType::Coal, 0, 10, 4}}, {0});
    Start(MakePool({MakeOrder(OreType::Coal, 10), MakeOrder(OreType::Sand, 1)}), 1);
    Step();
    // The count is taken after a frame, when the check is already running. One task fewer then
    // means that the check stopped, and one task more would mean a second loop.
    const size_t running = engine->tasks().runningCount();
    for (int i = 0; i < 5; ++i) {
        s.indicatorScript->SetEnabled(false);
        Step();
        EXPECT_EQ(engine->tasks().runningCount(), running - 1) << "disabled, round " << i;
        s.indicatorScript->SetEnabled(true);
        Step();
        EXPECT_EQ(engine->tasks().runningCount(), running) << "enabled, round " << i;
    }
    s.indicatorScript->SetEnabled(false);
    s.orders->OnSoilRecieved(OreType::Coal, 6);
    Step(60);
    EXPECT_FALSE(s.indicator->activeSelf()) << "no check while disabled";
    s.indicatorScript->SetEnabled(true);
    // No Step lies between enabling and this line, so the first check has to run inside SetEnabled
    // and not at the next frame.
    EXPECT_TRUE(s.indicator->activeSelf()) << "the check runs at once when enabled";
}

TEST_F(OrdersPanelTest, AnOrderWithoutAPictureKeepsTheCardsPicture) {
    SavedOrders({ChosenOrderData{OreType::Coal, 0, 1, 1}}, {0});
    Start(MakePool({MakeOrder(OreType::Coal, 1), MakeOrder(OreType::Sand, 2, 0, 1, 1, "customer_mother"),
                    MakeOrder(OreType::Dirt, 3)}),
          1);
    OrderContainerScript* card = Card(scene(), 0);
    EXPECT_EQ(card->customerIconImage->sprite, "template_customer");  // the template's
    // Collect until the card has shown the order with a picture, then one without.
    for (int i = 0; i < 6 && card->chosenOrderData.indexAtOrdersConfingList != 1; ++i) {
        // The test does not choose the next order, so it fills and collects until index 1, the one
        // with a picture, comes up. 10 units are enough for each order of this pool, which want 1,
        // 2 and 3, and 6 rounds bound the search.
        s.orders->OnSoilRecieved(card->chosenOrderData.neededOre, 10);
        card->CollectReward();
    }
    ASSERT_EQ(card->chosenOrderData.indexAtOrdersConfingList, 1);
    EXPECT_EQ(card->customerIconImage->sprite, "customer_mother");
    s.orders->OnSoilRecieved(OreType::Sand, 10);
    card->CollectReward();
    // Indexes 0 and 2 are left, both without a picture, so whichever comes, the card must keep the
    // picture it has.
    EXPECT_NE(card->chosenOrderData.indexAtOrdersConfingList, 1);
    EXPECT_EQ(card->customerIconImage->sprite, "customer_mother");  // the previous order's
}

TEST_F(OrdersPanelTest, OpeningWhileTheTutorialIsInactiveOnlyShowsThePanel) {
    SavedOrders({ChosenOrderData{OreType::Coal, 0, 1, 0}}, {0});
    Start(MakePool({MakeOrder(OreType::Coal, 1), MakeOrder(OreType::Sand, 1)}), 1);
    // Messages logged during the start are dropped, so the size check below counts just what
    // opening the panel logs.
    Log::ClearCaptured();
    s.openButton->Press();
    EXPECT_TRUE(s.window->activeSelf());
    EXPECT_EQ(TutorialManager::Instance()->curTutorStep(), TutorialStepType::None);
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_EQ(Log::Captured().size(), 0u);
    s.closeButton->Press();
    EXPECT_FALSE(s.window->activeSelf());
}

TEST_F(OrdersPanelTest, AFreeSlotHidesItsCardUntilItHasAnOrder) {
    // Slot 1 has no order (the pool had none left at its level): its card is hidden.
    SavedOrders({ChosenOrderData{OreType::Coal, 0, 1, 1}, std::nullopt}, {0, 1});
    Start(
        MakePool({MakeOrder(OreType::Coal, 1), MakeOrder(OreType::Sand, 1), MakeOrder(OreType::Gold, 1, 1)}),
        2);
    ASSERT_EQ(s.panel->containers.size(), 2u);
    EXPECT_FALSE(Card(scene(), 1)->gameObject().activeSelf());
    EXPECT_TRUE(s.panel->isAnyOrderCompleted());
    s.reputation->AddReputation(10);  // level 1: the gold order is allowed
    // Slot 0 draws the gold order (its own is excluded), and slot 1 then the order slot 0 gave up.
    Card(scene(), 0)->CollectReward();
    // One collection changes both slots, and their order matters: slot 0 moves from index 0 to 2,
    // which frees 0, and slot 1 then takes 0 and its card comes back. Served first, slot 1 would
    // find the coal order still in use.
    EXPECT_EQ(Card(scene(), 0)->chosenOrderData.indexAtOrdersConfingList, 2);
    EXPECT_TRUE(Card(scene(), 1)->gameObject().activeSelf());
    EXPECT_EQ(Card(scene(), 1)->chosenOrderData.indexAtOrdersConfingList, 0);
}

TEST_F(OrdersPanelTest, APanelWithoutACardTemplateSaysSoOnce) {
    // Neither orderPanel nor contentTransform is set here. SetUpPanel must do without cards and
    // log the problem on the first call but not on the second; without cards, no order counts as
    // completed.
    auto* panel = scene().CreateObject("BarePanel")->AddComponent<OrdersPanelScript>();
    scene().Begin();
    std::vector<OrderSlot> orders{ChosenOrderData{OreType::Coal, 0, 1, 0}};
    const std::vector<OrderData> pool{MakeOrder(OreType::Coal, 1)};
    panel->SetUpPanel(orders, pool);
    panel->SetUpPanel(orders, pool);
    EXPECT_EQ(Log::Count("OrdersPanelScript has no card template or content transform; orders are not shown"),
              1);
    EXPECT_FALSE(panel->isAnyOrderCompleted());
}

}  // namespace
}  // namespace loam::game
