/*
 * Uses the chest, computer, upgrades table and paid tool stands as a player would, and checks
 * where each request goes. Objects whose window event has a subscriber raise that event and stay
 * silent; without one they log a line and show the player a banner. StartScene must run first,
 * since it fills the bag and the price list that the banners are made from. The last test covers
 * the cache that maps a collider to its interaction object.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Outline.h"
#include "engine/storage/Preferences.h"
#include "game/managers/PaidToolsGeneralManager.h"
#include "game/managers/ParameterUpgradesManager.h"
#include "game/player/PlayerInventoryScript.h"
#include "game/world/ChestInteractionObject.h"
#include "game/world/ComputerInteractionObject.h"
#include "game/world/InteractionObjectCache.h"
#include "game/world/PaidToolInteractionObject.h"
#include "game/world/UpgradesTableInteractionObject.h"
#include "tests/game/player/PlayerTestScene.h"
#include "tests/support/EngineTest.h"

namespace loam::game {
namespace {

using testing::BannerRecorder;
using testing::SmallCatalogue;

class InteractionObjectsTest : public loam::test::EngineTest {
protected:
    // The bag (Gold 2, Vase 1), the upgrades manager with the shipped tables, the paid tools.
    void StartScene() {
        // The managers are set up before the scene begins, and the interaction objects join the
        // running scene later. That is why the tests call Step after creating them and before
        // using them.
        GameObject* managers = scene().CreateObject("Managers");
        bag = managers->AddComponent<PlayerInventoryScript>();
        bag->treasuresConfig = SmallCatalogue();
        managers->AddComponent<ParameterUpgradesManager>();
        auto* tools = managers->AddComponent<PaidToolsGeneralManager>();
        auto config = std::make_shared<PaidToolsConfig>();
        // Price 0 is shown as "Free". The Earth Auger is left out of the list, which the test of
        // the unlisted tool relies on.
        config->tools = {{PaidToolType::Drill, "drill", 300}, {PaidToolType::Tractor, "tractor", 0}};
        tools->paidToolsConfig = config;
        scene().Begin();
        bag->AddTreasureToInventoryByDragging(ItemType::Gold, 2);
        bag->AddTreasureToInventoryByDragging(ItemType::Vase, 1);
        // Drops whatever the setup logged, so later log checks see only what the test itself
        // caused.
        Log::ClearCaptured();
    }
    // Puts an object of the given type on a new game object with its outline off. The name
    // matters, as the log lines begin with it.
    template <typename T>
    T* Object(const char* name) {
        GameObject* go = scene().CreateObject(name);
        auto* outline = go->AddComponent<Outline>();
        outline->SetEnabled(false);
        T* object = go->AddComponent<T>();
        object->outline = outline;
        return object;
    }
    PlayerInventoryScript* bag = nullptr;
};

TEST_F(InteractionObjectsTest, WithoutTheirWindowsTheyLogAndTellThePlayer) {
    StartScene();
    auto* chest = Object<ChestInteractionObject>("HomeChest");
    auto* computer = Object<ComputerInteractionObject>("Computer");
    // The computer gets its tool script, but nobody subscribes to the script's window request, so
    // it has no window to open.
    computer->gameObject().AddComponent<ComputerToolScript>();
    auto* table = Object<UpgradesTableInteractionObject>("Workbench");
    auto* drill = Object<PaidToolInteractionObject>("DrillStand");
    drill->paidToolType = PaidToolType::Drill;
    auto* tractor = Object<PaidToolInteractionObject>("TractorStand");
    tractor->paidToolType = PaidToolType::Tractor;
    Step();

    // Each banner is built from the scene's data: the computer counts 2 Gold and 1 Vase as 3
    // finds, and the stands show the prices from StartScene.
    const struct {
        InteractionObjectBase* object;
        const char* log;
        const char* notice;
    } cases[] = {
        {chest, "HomeChest: no chest window in the scene; shown as a notification",
         "Storage chest: keep your finds here"},
        {computer, "Computer: no computer window in the scene; shown as a notification",
         "Computer: 3 finds in the bag, worth $50"},
        {table, "Workbench: no upgrades window in the scene; shown as a notification",
         "Upgrades: shovel 1/5 next $60, battery 1/4 next $80, bag 1/4 next $100"},
        {drill, "DrillStand: no buy window in the scene; shown as a notification", "Drill: $300"},
        {tractor, "TractorStand: no buy window in the scene; shown as a notification", "Tractor: Free"},
    };
    for (const auto& c : cases) {
        // A new recorder for each object keeps the count at exactly one banner, however many came
        // before.
        BannerRecorder banners;
        Log::ClearCaptured();
        EXPECT_EQ(c.object->InteractionObjType(), InteractionObjType::Tool);
        c.object->Interact();
        EXPECT_TRUE(Log::Contains(c.log)) << c.log;
        ASSERT_EQ(banners.messages.size(), 1u) << c.log;
        EXPECT_EQ(banners.messages[0].text, c.notice);
    }
}

// A subscriber to the request event stands in for the window, and that alone is enough to silence
// the banner.
TEST_F(InteractionObjectsTest, WithTheirWindowsTheyOnlyAskForThem) {
    StartScene();
    auto* chest = Object<ChestInteractionObject>("HomeChest");
    auto* computer = Object<ComputerInteractionObject>("Computer");
    computer->computerToolScript = computer->gameObject().AddComponent<ComputerToolScript>();
    auto* table = Object<UpgradesTableInteractionObject>("Workbench");
    auto* drill = Object<PaidToolInteractionObject>("DrillStand");
    drill->paidToolType = PaidToolType::Drill;
    Step();
    int chests = 0, tables = 0;
    // Starts empty while the bag holds three finds, so the comparison below fails if the event
    // never arrives.
    ItemCountMap sold;
    // Being optional, it tells "no offer was made" apart from an offer with a price of 0.
    std::optional<PaidToolData> offered;
    chest->chestWindowRequested.Subscribe([&] { ++chests; });
    computer->computerToolScript->computerWindowRequested.Subscribe([&](const ItemCountMap& m) { sold = m; });
    table->upgradesPanelRequested.Subscribe([&] { ++tables; });
    drill->buyPanelRequested.Subscribe([&](const PaidToolData& d) { offered = d; });
    BannerRecorder banners;
    for (InteractionObjectBase* o :
         std::initializer_list<InteractionObjectBase*>{chest, computer, table, drill})
        o->Interact();
    EXPECT_EQ(chests, 1);
    EXPECT_EQ(tables, 1);
    EXPECT_EQ(sold, bag->collectedTreasures);
    ASSERT_TRUE(offered.has_value());
    EXPECT_EQ(offered->price, 300);
    EXPECT_TRUE(banners.messages.empty());
}

// The warning comes when the stand starts, before anyone uses it. Using it afterwards neither
// offers a tool nor shows a banner.
TEST_F(InteractionObjectsTest, AStandWhoseToolIsNotListedWarnsAndOffersNothing) {
    StartScene();
    auto* auger = Object<PaidToolInteractionObject>("AugerStand");
    auger->paidToolType = PaidToolType::EarthAuger;
    Step();
    EXPECT_TRUE(Log::Contains("AugerStand: the paid tools list has no Earth Auger"));
    BannerRecorder banners;
    auger->Interact();
    EXPECT_TRUE(banners.messages.empty());
}

TEST_F(InteractionObjectsTest, AChestIsOutlinedWhenSelected) {
    StartScene();
    auto* chest = Object<ChestInteractionObject>("HomeChest");
    Step();
    chest->Select();
    EXPECT_TRUE(chest->outline->enabled());
    chest->Deselect();
    EXPECT_FALSE(chest->outline->enabled());
}

// The cache holds on to objects it does not own, so an entry can outlive its object. Resolve has
// to notice that, drop the entry and answer null.
TEST_F(InteractionObjectsTest, ACachedColliderWhoseObjectWasDestroyedIsAMiss) {
    StartScene();
    auto* chest = Object<ChestInteractionObject>("HomeChest");
    auto* chestBox = chest->gameObject().AddComponent<BoxCollider>();
    auto* rock = scene().CreateObject("Rock")->AddComponent<BoxCollider>();
    Step();
    InteractionObjectCache cache;
    EXPECT_EQ(cache.Resolve(chestBox), chest);
    // Asked twice, so that the second answer comes after the entry exists; the size check below
    // shows that it added no second one.
    EXPECT_EQ(cache.Resolve(chestBox), chest);
    EXPECT_EQ(cache.Resolve(rock), nullptr);
    EXPECT_EQ(cache.size(), 1u) << "colliders without an interaction object are not cached";

    scene().Destroy(chest);  // the interaction object goes, the collider stays
    // Lets a frame pass so that the destruction has taken effect before the cache is asked again.
    Step();
    EXPECT_EQ(cache.Resolve(chestBox), nullptr);
    // The failed lookup itself removed the stale entry; there is no separate clean-up call.
    EXPECT_EQ(cache.size(), 0u);

    // A new interaction object on the same collider is found afresh.
    auto* again = chestBox->gameObject().AddComponent<ChestInteractionObject>();
    // This works only because the miss above was not remembered for the collider.
    EXPECT_EQ(cache.Resolve(chestBox), again);
}

}  // namespace
}  // namespace loam::game
