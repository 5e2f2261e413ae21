#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/storage/FaultInjection.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/TextFile.h"
#include "game/ui/CraftWindowManager.h"
#include "game/ui/InventoryButtonScript.h"
#include "tests/game/player/PlayerTestScene.h"
#include "tests/game/ui/InventoryWindowScene.h"
#include "tests/support/EngineTest.h"
#include "tests/support/KillAtEveryFileOperation.h"

namespace loam::game {
namespace {

using testing::Bag;
using testing::LogMentions;
using testing::SmallCatalogue;

// Grail from two Gold and one Coal; Vase from nothing (all numbers 0); Anvil (weight 5) from one Coal.
std::shared_ptr<const CraftRecipesConfig> Recipes() {
    auto c = std::make_shared<CraftRecipesConfig>();
    c->items = {{ItemType::Grail, {{ItemType::Gold, 2}, {ItemType::Coal, 1}}},
                {ItemType::Vase, {{ItemType::Gold, 0}, {ItemType::Coal, -1}}},
                {ItemType::Anvil, {{ItemType::Coal, 1}}}};
    return c;
}

void CellTemplate(GameObject& go) {
    Scene& s = go.scene();
    go.AddComponent<RectTransform>();
    auto* cell = go.AddComponent<CraftIngredientPanelScript>();
    cell->ingredientItemIcon = CreateUIObject(s, "Icon", &go.transform())->gameObject().AddComponent<Image>();
    cell->ingredientNameText = CreateUIObject(s, "Name", &go.transform())->gameObject().AddComponent<Text>();
    cell->plusSign = &CreateUIObject(s, "Plus", &go.transform())->gameObject();
    cell->equivalenceSign = &CreateUIObject(s, "Equals", &go.transform())->gameObject();
}

void RowTemplate(GameObject& go) {
    Scene& s = go.scene();
    go.AddComponent<RectTransform>();
    auto* row = go.AddComponent<CraftRecipyPanelScript>();
    row->ingredientPanelObj = CellTemplate;
    row->ingredientsContent = &CreateUIObject(s, "Cells", &go.transform())->transform();
    row->cookItemIcon = CreateUIObject(s, "Icon", &go.transform())->gameObject().AddComponent<Image>();
    row->recipyItemNameText = CreateUIObject(s, "Name", &go.transform())->gameObject().AddComponent<Text>();
    row->availablePanel = &CreateUIObject(s, "Available", &go.transform())->gameObject();
    row->tapToCraftTextObj = &CreateUIObject(s, "Tap", &go.transform())->gameObject();
}

class CraftWindowTest : public loam::test::EngineTest {
protected:
    // The bag holds `content`; `capacity` slots; the bag window with the craft panel; started.
    void Start(const ItemCountMap& content, int capacity = 6) {
        ASSERT_TRUE(
            SaveFile::Save(dataDir / "inventory.json", PlayerInventoryScript::InventoryData(content)));
        w = testing::BuildInventoryWindow(scene(), SmallCatalogue(), capacity, capacity);
        Transform* canvas = w.window->transform().parent();
        craft = scene().CreateObject("Craft", canvas)->AddComponent<CraftWindowManager>();
        craft->content = &CreateUIObject(scene(), "Recipes", canvas)->transform();
        craft->recipyPanel = RowTemplate;
        craft->craftRecipesConfig = Recipes();
        button = scene().CreateObject("BagButton", canvas)->AddComponent<InventoryButtonScript>();
        button->craftMarker = &CreateUIObject(scene(), "Marker", canvas)->gameObject();
        scene().Begin();
        Step();
    }
    CraftRecipyPanelScript* Row(int i) { return craft->craftRecipies.at(i).Get(); }
    // The tint of every cell of a row: true for white (held), false for grey (lacking).
    std::vector<bool> Tints(int i) {
        std::vector<bool> out;
        for (auto& c : Row(i)->ingredientPanelScripts)
            out.push_back(c->ingredientItemIcon->color == CraftIngredientPanelScript::kHave);
        return out;
    }
    // Cards of each type in the window's slots.
    ItemCountMap Cards() {
        ItemCountMap m;
        for (auto& s : w.window->inventorySlots)
            if (s->draggableInventoryItem) {
                const ItemType t = s->draggableInventoryItem->itemType;
                m.Set(t, m.CountOf(t) + 1);
            }
        return m;
    }

    testing::InventoryWindow w;
    CraftWindowManager* craft = nullptr;
    InventoryButtonScript* button = nullptr;
};

TEST_F(CraftWindowTest, RowsHaveACellPerUnitJoinedByPlusAndEndedByEquals) {
    Start(Bag({{ItemType::Gold, 1}, {ItemType::Coal, 1}}));
    ASSERT_EQ(craft->craftRecipies.size(), 3u);
    CraftRecipyPanelScript* grail = Row(0);
    ASSERT_EQ(grail->ingredientPanelScripts.size(), 3u);
    const ItemType types[] = {ItemType::Gold, ItemType::Gold, ItemType::Coal};
    for (size_t i = 0; i < 3; ++i) {
        CraftIngredientPanelScript* cell = grail->ingredientPanelScripts[i].Get();
        EXPECT_EQ(cell->itemType, types[i]);
        EXPECT_EQ(cell->plusSign->activeSelf(), i < 2) << "cell " << i;
        EXPECT_EQ(cell->equivalenceSign->activeSelf(), i == 2) << "cell " << i;
    }
    EXPECT_EQ(grail->recipyItemNameText->text, "Grail");
    EXPECT_EQ(Row(1)->ingredientPanelScripts.size(), 0u) << "numbers of 0 or less make no cell";
    // A second set-up (every layout save) makes no second row.
    craft->SetUpCraftPanel();
    EXPECT_EQ(craft->craftRecipies.size(), 3u);
}

struct AvailabilityCase {
    const char* name;
    ItemCountMap bag;
    std::vector<bool> grailTints;
    bool grail, anvil, any;
};

class Availability : public CraftWindowTest, public ::testing::WithParamInterface<AvailabilityCase> {};

// What the bag's slots hold decides each cell's tint and each recipe's availability; a recipe of
// no cells is never available; the bag's control shows its marker exactly when some recipe is.
TEST_P(Availability, CellsAndRecipesFollowTheSlots) {
    const AvailabilityCase& c = GetParam();
    Start(c.bag);
    EXPECT_EQ(Tints(0), c.grailTints);
    EXPECT_EQ(Row(0)->isAvailableToCraft, c.grail);
    EXPECT_EQ(Row(0)->availablePanel->activeSelf(), c.grail);
    EXPECT_EQ(Row(0)->tapToCraftTextObj->activeSelf(), c.grail);
    EXPECT_FALSE(Row(1)->isAvailableToCraft) << "nothing is made from nothing";
    EXPECT_EQ(Row(2)->isAvailableToCraft, c.anvil);
    EXPECT_EQ(craft->isAnyCraftAvailable(), c.any);
    Step();
    EXPECT_EQ(button->craftMarker->activeSelf(), c.any);
}

INSTANTIATE_TEST_SUITE_P(
    Bags, Availability,
    ::testing::Values(AvailabilityCase{"one_gold_short",
                                       Bag({{ItemType::Gold, 1}, {ItemType::Coal, 1}}),
                                       {true, false, true},
                                       false,
                                       true,
                                       true},
                      AvailabilityCase{"all_there",
                                       Bag({{ItemType::Gold, 2}, {ItemType::Coal, 1}}),
                                       {true, true, true},
                                       true,
                                       true,
                                       true},
                      AvailabilityCase{
                          "no_coal", Bag({{ItemType::Gold, 3}}), {true, true, false}, false, false, false},
                      AvailabilityCase{"empty_bag", Bag({}), {false, false, false}, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A craft spends one item per cell and adds one result; the slots match the bag after it; the
// recipes are tested again (nothing left for another Grail).
TEST_F(CraftWindowTest, ACraftSpendsTheIngredientsAndAddsOneResult) {
    Start(Bag({{ItemType::Gold, 3}, {ItemType::Coal, 1}}));
    ASSERT_TRUE(Row(0)->CraftItem());
    EXPECT_EQ(w.bag->collectedTreasures, Bag({{ItemType::Gold, 1}, {ItemType::Grail, 1}}));
    EXPECT_EQ(Cards(), w.bag->collectedTreasures) << "one card per item, after the rebuild";
    EXPECT_FALSE(Row(0)->isAvailableToCraft);
    EXPECT_FALSE(Row(0)->CraftItem()) << "a recipe not available does nothing";
    EXPECT_EQ(w.bag->collectedTreasures, Bag({{ItemType::Gold, 1}, {ItemType::Grail, 1}}));
    PlayerInventoryScript::InventoryData stored;
    ASSERT_EQ(SaveFile::Load(dataDir / "inventory.json", stored), LoadStatus::Loaded);
    EXPECT_EQ(stored.collectedTreasures,
              PlayerInventoryScript::InventoryData(w.bag->collectedTreasures).collectedTreasures);
}

// The bag's room for the result is tested before anything is spent: an Anvil (5) from one Coal (1)
// in a bag of 4 with 3 taken is refused, the Coal stays; a recipe without cells makes nothing.
TEST_F(CraftWindowTest, NoRoomForTheResultOrNoIngredientsCraftsNothing) {
    Start(Bag({{ItemType::Gold, 2}, {ItemType::Coal, 1}}), 4);
    ASSERT_TRUE(Row(2)->isAvailableToCraft);
    EXPECT_FALSE(Row(2)->CraftItem());
    EXPECT_TRUE(LogMentions("Not Enough Space In The Bag!"));
    EXPECT_EQ(w.bag->collectedTreasures, Bag({{ItemType::Gold, 2}, {ItemType::Coal, 1}}));
    EXPECT_EQ(Cards(), w.bag->collectedTreasures);
    EXPECT_FALSE(Row(1)->CraftItem());
    EXPECT_FALSE(w.bag->collectedTreasures.Contains(ItemType::Vase));
}

// A kill before any file operation of a craft (the bag, the layout, the action's record): the next
// start finds the ingredients, or the result once and no ingredients.
TEST_F(CraftWindowTest, ACraftIsOneChangeUnderAKillAtAnyPoint) {
    int before = 0, made = 0;
    const ItemCountMap ingredients = Bag({{ItemType::Gold, 2}, {ItemType::Coal, 1}});
    const ItemCountMap result = Bag({{ItemType::Grail, 1}});
    const auto prepare = [&] {
        engine.reset();
        TextFile::Flush();
        for (const auto& entry : std::filesystem::directory_iterator(dataDir))
            std::filesystem::remove_all(entry.path());
    };
    const auto act = [&](const std::function<void()>& arm) {
        StartEngine();
        Start(ingredients);
        arm();
        (void)Row(0)->CraftItem();
        TextFile::Flush();
        FaultInjection::SetHook({});
        engine.reset();
    };
    const auto check = [&](int, int) {
        StartEngine();
        auto* bag = scene().CreateObject("Bag")->AddComponent<PlayerInventoryScript>();
        bag->treasuresConfig = SmallCatalogue();
        scene().Begin();
        if (bag->collectedTreasures == result) {
            ++made;
        } else {
            EXPECT_EQ(bag->collectedTreasures, ingredients)
                << "the ingredients, or the result: nothing between";
            ++before;
        }
        engine.reset();
    };
    const int runs = loam::test::KillAtEveryFileOperation(prepare, act, check);
    EXPECT_GT(before, 0);
    EXPECT_GT(made, 0);
    std::printf("[ figures  ] %d kills during a craft: %d before, %d crafted once\n", runs, before, made);
    StartEngine();
}

}  // namespace
}  // namespace loam::game
