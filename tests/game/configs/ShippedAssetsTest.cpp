/*
 * Loads the shipped configurations once for the whole suite and checks how they fit together:
 * catalogue against icons and recipes, prices against ingredients, orders against reputation
 * levels. The tests fetch the records through ConfigAssets and only read them, so they can run in
 * any order. Failure messages mostly name the offending item, which points to the entry to edit.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "game/configs/ConfigAssets.h"
#include "game/configs/CraftRecipesConfig.h"
#include "game/configs/OrdersConfig.h"
#include "game/configs/PaidToolsConfig.h"
#include "game/configs/ParametersUpgradeConfig.h"
#include "game/configs/ReputationLVLsConfig.h"
#include "game/configs/TreasuresConfig.h"

namespace loam::game {
namespace {

// The assets the game ships with (assets/Configs/), checked for what the game relies on beyond
// the loader's rules.
class ShippedAssets : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Clearing first prevents a configuration cached by an earlier suite from standing in for
        // the shipped one.
        ConfigAssets::ClearCache();
        ConfigAssets::LoadAll();
    }
    // Later suites may use another assets root, so nothing loaded here may stay cached.
    static void TearDownTestSuite() { ConfigAssets::ClearCache(); }

    // The number of order slots the main scene gives the orders manager.
    static constexpr int kOrderSlots = 3;
};

TEST_F(ShippedAssets, EveryDraggableItemWeighsOneSlot) {
    const auto catalogue = ConfigAssets::Get<TreasuresConfig>();
    // With 53 item types this expects 52 entries. It also stops an empty catalogue from passing
    // the loop below without a single check.
    ASSERT_EQ(catalogue->items.size(), EnumCount<ItemType>() - 1);  // every type but None
    for (const auto& item : catalogue->items)
        EXPECT_EQ(item.weight, 1) << EnumNameOrNumber(item.itemType);
}

// Every item's card, tool-bar slot and sale line shows its picture: each icon name of the
// catalogue is a file in assets/icons (made by tools/make_icons.py).
TEST_F(ShippedAssets, EveryItemHasItsIcon) {
    const auto catalogue = ConfigAssets::Get<TreasuresConfig>();
    // The icons are looked up in the source tree directly, independent of the root set in
    // Resources.
    const std::filesystem::path icons = std::filesystem::path(LOAM_SOURCE_DIR) / "assets" / "icons";
    for (const auto& item : catalogue->items)
        EXPECT_TRUE(std::filesystem::is_regular_file(icons / (item.treasureIcon + ".png")))
            << EnumNameOrNumber(item.itemType) << ": " << item.treasureIcon;
}

// The flag must agree in both directions: an ingredient without it fails, and so does a flagged
// item that no recipe uses. Collecting into a set lets several recipes share an ingredient.
TEST_F(ShippedAssets, CraftFlagsMatchTheRecipes) {
    const auto catalogue = ConfigAssets::Get<TreasuresConfig>();
    const auto recipes = ConfigAssets::Get<CraftRecipesConfig>();
    std::set<ItemType> ingredients;
    for (const auto& recipe : recipes->items) {
        for (const auto& line : recipe.recipyItems)
            ingredients.insert(line.ingredientItem);
    }
    for (const auto& item : catalogue->items) {
        EXPECT_EQ(item.isUsingInCarft, ingredients.contains(item.itemType))
            << EnumNameOrNumber(item.itemType);
    }
}

TEST_F(ShippedAssets, RecipesUseFindsAndEveryResultIsCraftedOnce) {
    const auto recipes = ConfigAssets::Get<CraftRecipesConfig>();
    std::set<ItemType> results;
    bool usesRawFinds = false;
    for (const auto& recipe : recipes->items) {
        // The insertion reports false when the item is already present, so a second recipe for the
        // same result fails here.
        EXPECT_TRUE(results.insert(recipe.itemToCreate).second) << EnumNameOrNumber(recipe.itemToCreate);
        for (const auto& line : recipe.recipyItems) {
            // A recipe may use the result of another one, but not its own.
            EXPECT_NE(line.ingredientItem, recipe.itemToCreate);
            // One recipe with Coal or Metal is enough; the flag accumulates over all recipes and
            // is checked after the loop.
            usesRawFinds |= line.ingredientItem == ItemType::Coal || line.ingredientItem == ItemType::Metal;
        }
    }
    EXPECT_TRUE(usesRawFinds);
}

// A result must cost strictly more than its ingredients together. Two units at 3 and one at 5 add
// up to 11, so a result priced at 11 fails and one at 12 passes.
TEST_F(ShippedAssets, CraftingAddsValue) {
    const auto catalogue = ConfigAssets::Get<TreasuresConfig>();
    for (const auto& recipe : ConfigAssets::Get<CraftRecipesConfig>()->items) {
        int ingredients = 0;
        for (const auto& line : recipe.recipyItems)
            ingredients += catalogue->Find(line.ingredientItem)->cost * line.number;
        EXPECT_GT(catalogue->Find(recipe.itemToCreate)->cost, ingredients)
            << EnumNameOrNumber(recipe.itemToCreate);
    }
}

TEST_F(ShippedAssets, LevelTablesHaveAtLeastThreeLevels) {
    const auto upgrades = ConfigAssets::Get<ParametersUpgradeConfig>();
    EXPECT_GE(upgrades->ShovelUpgradeParameters.size(), 3u);
    EXPECT_GE(upgrades->BatteryUpgradeParameters.size(), 3u);
    EXPECT_GE(upgrades->InventoryUpgradeParameters.size(), 3u);
    // Starts at the second level because each radius is compared with the one before it; the first
    // level's price is therefore not checked.
    for (std::size_t i = 1; i < upgrades->ShovelUpgradeParameters.size(); ++i) {
        EXPECT_GT(upgrades->ShovelUpgradeParameters[i].newRadiusInSm,
                  upgrades->ShovelUpgradeParameters[i - 1].newRadiusInSm);
        EXPECT_GT(upgrades->ShovelUpgradeParameters[i].price, 0);
    }
}

// Four orders must be open at level 0 for the three slots. Because the count is cumulative, higher
// levels cannot fall below that number.
TEST_F(ShippedAssets, OrderPoolFillsEverySlotAtEveryReachableLevel) {
    const auto orders = ConfigAssets::Get<OrdersConfig>();
    const auto thresholds = ConfigAssets::Get<ReputationLVLsConfig>();
    // A slot's previous order stays excluded while it draws: one more order than slots.
    EXPECT_GE(orders->CountOfferedAtLevel(0), kOrderSlots + 1);
    // Each threshold passed raises the level by one from 0, so three thresholds make level 3 the
    // highest.
    const int topLevel = static_cast<int>(thresholds->ReputationLVLs.size());
    EXPECT_GE(topLevel, 3);
    for (int level = 1; level <= topLevel; ++level) {
        // A strict increase means that reaching a level always unlocks at least one new order.
        EXPECT_GT(orders->CountOfferedAtLevel(level), orders->CountOfferedAtLevel(level - 1)) << level;
    }
    for (const auto& order : orders->orders)
        EXPECT_LE(order.NeededReputationLVL, topLevel);
}

TEST_F(ShippedAssets, EveryPaidToolHasAStandEntry) {
    const auto tools = ConfigAssets::Get<PaidToolsConfig>();
    // Going through the enumeration instead of the configured tools makes a newly added tool
    // without an entry fail.
    for (const auto& entry : EnumTraits<PaidToolType>::entries) {
        EXPECT_NE(tools->Find(entry.value), nullptr) << entry.name;
    }
}

}  // namespace
}  // namespace loam::game
