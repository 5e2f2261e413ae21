/*
 * Checks the lookups of the configuration records on small hand-built data, the texture tables per
 * ore, and the JSON form of an order. The lookups share one contract: the first matching entry
 * wins, and a type without an entry gives a null pointer, or weight zero where a weight is asked
 * for.
 */
#include <gtest/gtest.h>

#include "game/configs/OrdersConfig.h"
#include "game/configs/OreTextureTables.h"
#include "game/configs/PaidToolsConfig.h"
#include "game/configs/TreasuresConfig.h"
#include "tests/support/CaseName.h"

namespace loam::game {
namespace {

TEST(TreasuresConfigLookup, EmptyCatalogueWeighsEveryTypeZero) {
    const TreasuresConfig empty;
    // Walking the enumeration's own entries brings a newly added item type under this test without
    // an edit.
    for (const auto& entry : EnumTraits<ItemType>::entries) {
        EXPECT_EQ(empty.WeightOf(entry.value), 0) << entry.name;
        EXPECT_EQ(empty.Find(entry.value), nullptr) << entry.name;
    }
}

TEST(TreasuresConfigLookup, FirstOfTwoEntriesWins) {
    TreasuresConfig config;
    // Gold appears twice with different costs and weights, so the expected 7 and 2 can come only
    // from the entry at index 1.
    config.items = {{.itemType = ItemType::Coal, .weight = 1},
                    {.itemType = ItemType::Gold, .cost = 7, .weight = 2},
                    {.itemType = ItemType::Gold, .cost = 9, .weight = 5}};
    EXPECT_EQ(config.WeightOf(ItemType::Gold), 2);
    ASSERT_NE(config.Find(ItemType::Gold), nullptr);
    EXPECT_EQ(config.Find(ItemType::Gold)->cost, 7);
    // Find points into the vector instead of returning a copy, so changing items can invalidate
    // the result.
    EXPECT_EQ(config.Find(ItemType::Gold), &config.items[1]);
}

TEST(TreasuresConfigLookup, TypeWithoutEntryInANonEmptyCatalogue) {
    TreasuresConfig config;
    config.items = {{.itemType = ItemType::Coal, .weight = 3}};
    EXPECT_EQ(config.Find(ItemType::Metal), nullptr);
    EXPECT_EQ(config.WeightOf(ItemType::Metal), 0);
    EXPECT_EQ(config.WeightOf(ItemType::Coal), 3);
}

TEST(PaidToolsConfigLookup, FirstOfTwoEntriesWinsAndMissingIsNull) {
    PaidToolsConfig config;
    // Two Drill entries at 10 and 20 make the winner visible by its price; Tractor has none.
    config.tools = {{PaidToolType::Drill, "a", 10}, {PaidToolType::Drill, "b", 20}};
    ASSERT_NE(config.Find(PaidToolType::Drill), nullptr);
    EXPECT_EQ(config.Find(PaidToolType::Drill)->price, 10);
    EXPECT_EQ(config.Find(PaidToolType::Tractor), nullptr);
}

// The count is cumulative: an order is offered at its needed level and at each higher one. Level 1
// gives the two orders of level 0 plus one of its own, 3 in all, and level 5 gives all 6.
TEST(OrdersConfigLookup, CountOfferedAtLevel) {
    OrdersConfig config;
    for (int level : {0, 0, 1, 2, 2, 2})
        config.orders.push_back({.NeededReputationLVL = level});
    EXPECT_EQ(config.CountOfferedAtLevel(-1), 0);
    EXPECT_EQ(config.CountOfferedAtLevel(0), 2);
    EXPECT_EQ(config.CountOfferedAtLevel(1), 3);
    EXPECT_EQ(config.CountOfferedAtLevel(5), 6);
}

struct OreLayerCase {
    int ore;
    std::optional<int> soilPiece;  // nothing: the piece keeps its configured index
    int bucket;
};
// Printed in test names and failure messages.
inline void PrintTo(const OreLayerCase& c, std::ostream* os) {
    *os << "ore " << c.ore;
}

class OreTextureTable : public ::testing::TestWithParam<OreLayerCase> {};

TEST_P(OreTextureTable, SoilPieceAndBucket) {
    const auto [oreValue, soilPiece, bucket] = GetParam();
    const auto ore = static_cast<OreType>(oreValue);
    // No row of the table uses layer 9, so getting it back proves that the configured index was
    // kept.
    constexpr int configured = 9;
    EXPECT_EQ(OreTextureTables::SoilPieceTextureIndex(ore), soilPiece);
    // This overload resolves the empty case itself: None gives 9, while Dirt gives 0 because its
    // layer is set explicitly.
    EXPECT_EQ(OreTextureTables::SoilPieceTextureIndex(ore, configured), soilPiece.value_or(configured));
    EXPECT_EQ(OreTextureTables::BucketTextureIndex(ore), bucket);
}

// Layers do not follow the ore numbers: Gold is 5 but uses layer 1. The last two rows are numbers
// without an enumerator and behave like None, keeping the soil piece's index and using bucket
// layer 0.
INSTANTIATE_TEST_SUITE_P(Table, OreTextureTable,
                         ::testing::Values(OreLayerCase{0, std::nullopt, 0},  // None
                                           OreLayerCase{1, 0, 0},             // Dirt
                                           OreLayerCase{2, 0, 0},             // Sand
                                           OreLayerCase{3, 2, 2},             // Coal
                                           OreLayerCase{4, 3, 3},             // Metal
                                           OreLayerCase{5, 1, 1},             // Gold
                                           OreLayerCase{6, std::nullopt, 0},
                                           OreLayerCase{-3, std::nullopt, 0}),
                         loam::test::CaseName{});

// The expected keys are not in alphabetical order, so this holds only while the JSON type
// preserves insertion order. Fields left at their defaults are written as well, which is why all
// seven keys appear.
TEST(ConfigRecords, KeysAreTheFieldNamesInDeclarationOrder) {
    const Json j = OrderData{.NeededReputationLVL = 2, .NeededOre = OreType::Coal, .NeededNumber = 5};
    std::vector<std::string> keys;
    for (const auto& [key, value] : j.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"NeededReputationLVL", "NeededOre", "NeededNumber",
                                              "OrderDescription", "customer_Icon", "MoneyReward",
                                              "ReputationReward"}));
    EXPECT_EQ(j.at("NeededOre"), 3);
    // Reading the record back must restore the defaults too, since the comparison covers the whole
    // order.
    EXPECT_EQ(j.get<OrderData>(),
              (OrderData{.NeededReputationLVL = 2, .NeededOre = OreType::Coal, .NeededNumber = 5}));
}

}  // namespace
}  // namespace loam::game
