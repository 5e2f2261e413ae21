/*
 * Pins the numbers and names of the game enumerations and the conversions between enumerator,
 * integer, name and JSON. The direct conversions report unknown input with an empty optional,
 * whereas reading from JSON throws with a message that quotes the value. Numbers matter as much as
 * names here, because JSON output stores the integer.
 */
#include <gtest/gtest.h>

#include "game/configs/InteractionObjType.h"
#include "game/configs/ItemType.h"
#include "game/configs/OreType.h"
#include "game/configs/PaidToolType.h"
#include "game/configs/UpgradeParameters.h"
#include "tests/support/CaseName.h"

namespace loam::game {
namespace {

TEST(EnumTraits, CountsOfTheGameEnumerations) {
    // None is counted too: the values run from 0 to 52, which gives 53.
    EXPECT_EQ(EnumCount<ItemType>(), 53u);
    EXPECT_EQ(EnumCount<OreType>(), 6u);
    EXPECT_EQ(EnumCount<PaidToolType>(), 4u);
    EXPECT_EQ(EnumCount<UpgradeParameters>(), 3u);
    EXPECT_EQ(EnumCount<InteractionObjType>(), 2u);
}

struct ItemCase {
    int value;
    const char* name;
};

class ItemTypeValues : public ::testing::TestWithParam<ItemCase> {};

TEST_P(ItemTypeValues, ValueAndNameAgreeBothWays) {
    const auto [value, name] = GetParam();
    // The optional is dereferenced on the next line, so a missing value has to end the test here.
    ASSERT_TRUE(EnumFromInt<ItemType>(value).has_value());
    EXPECT_EQ(EnumName(*EnumFromInt<ItemType>(value)), name);
    ASSERT_TRUE(EnumFromName<ItemType>(name).has_value());
    EXPECT_EQ(static_cast<int>(*EnumFromName<ItemType>(name)), value);
}

// The table takes the first value and the stretch around None, which sits at 50 with two real
// items after it, so None does not mark the end of the enumeration.
INSTANTIATE_TEST_SUITE_P(Table, ItemTypeValues,
                         ::testing::Values(ItemCase{0, "Coal"}, ItemCase{7, "Busket"},
                                           ItemCase{39, "TNTBarrel"}, ItemCase{49, "ChristmasGarland"},
                                           ItemCase{50, "None"}, ItemCase{51, "Metal"},
                                           ItemCase{52, "KalitkaKey"}),
                         loam::test::CaseName{});

// Both enumerations have a Metal, 51 as an item and 4 as an ore. Casting the ore number straight
// to an item would give Stone, so conversions between the two cannot go through the integer.
TEST(EnumTraits, TheItemMetalIsNotTheSoilMetal) {
    EXPECT_EQ(static_cast<int>(ItemType::Metal), 51);
    EXPECT_EQ(static_cast<int>(OreType::Metal), 4);
    EXPECT_EQ(*EnumFromInt<ItemType>(4), ItemType::Stone);
    EXPECT_EQ(EnumFromName<ItemType>("Metal"), ItemType::Metal);
    EXPECT_EQ(EnumFromName<OreType>("Metal"), OreType::Metal);
}

TEST(EnumTraits, OreTypeAndSmallEnumerationValues) {
    EXPECT_EQ(static_cast<int>(OreType::None), 0);
    EXPECT_EQ(static_cast<int>(OreType::Dirt), 1);
    EXPECT_EQ(static_cast<int>(OreType::Sand), 2);
    EXPECT_EQ(static_cast<int>(OreType::Coal), 3);
    EXPECT_EQ(static_cast<int>(OreType::Gold), 5);
    EXPECT_EQ(static_cast<int>(PaidToolType::EarthAuger), 2);
    EXPECT_EQ(static_cast<int>(PaidToolType::Drill), 3);
    EXPECT_EQ(static_cast<int>(UpgradeParameters::Inventory), 2);
    EXPECT_EQ(static_cast<int>(InteractionObjType::Tool), 1);
}

TEST(EnumTraits, UnknownNamesAndNumbers) {
    EXPECT_FALSE(EnumFromName<ItemType>("coal").has_value());  // names are case-sensitive
    EXPECT_FALSE(EnumFromName<ItemType>("Goat Skull").has_value());
    // The last item is 52, so 53 is the first number past the end.
    EXPECT_FALSE(EnumFromInt<ItemType>(53).has_value());
    EXPECT_FALSE(EnumFromInt<ItemType>(-1).has_value());
    EXPECT_FALSE(EnumName(static_cast<OreType>(6)).has_value());
    // A cast can produce a number without an enumerator; the text then falls back to the decimal
    // number, here 6, one past Gold.
    EXPECT_EQ(EnumNameOrNumber(static_cast<OreType>(6)), "6");
    EXPECT_EQ(EnumNameOrNumber(OreType::Sand), "Sand");
}

// Names are accepted on input but not kept: a value read from "GoatSkull" is written back as its
// number.
TEST(EnumJson, WritesTheIntegerAndReadsIntegerOrName) {
    EXPECT_EQ(Json(ItemType::KalitkaKey).dump(), "52");
    EXPECT_EQ(Json(OreType::Gold).dump(), "5");
    EXPECT_EQ(Json(52).get<ItemType>(), ItemType::KalitkaKey);
    EXPECT_EQ(Json("GoatSkull").get<ItemType>(), ItemType::GoatSkull);
    EXPECT_EQ(Json("Metal").get<OreType>(), OreType::Metal);
}

// The message is searched for as a part of the exception text, so whatever the JSON library puts
// around it does not matter.
struct BadEnumCase {
    Json json;
    const char* message;
};
// Printed in test names and failure messages.
inline void PrintTo(const BadEnumCase& c, std::ostream* os) {
    *os << c.json.dump();
}

class EnumJsonRejects : public ::testing::TestWithParam<BadEnumCase> {};

TEST_P(EnumJsonRejects, WithAMessageThatQuotesTheValue) {
    const auto& [json, message] = GetParam();
    try {
        (void)json.get<OreType>();
        // FAIL returns from the test without throwing, so the handler below sees only exceptions
        // from the conversion.
        FAIL() << "accepted " << json.dump();
    } catch (const Json::exception& e) {
        EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
}

// The rows cover integers on both sides of the range, an unknown name, a name in the wrong case,
// and two JSON types that are neither string nor integer. Strings appear with their quotes in the
// message.
INSTANTIATE_TEST_SUITE_P(
    Table, EnumJsonRejects,
    ::testing::Values(BadEnumCase{Json(6), "6 is not a value of OreType"},
                      BadEnumCase{Json(-1), "-1 is not a value of OreType"},
                      BadEnumCase{Json("Iron"), "\"Iron\" is not a name of OreType"},
                      BadEnumCase{Json("gold"), "\"gold\" is not a name of OreType"},
                      BadEnumCase{Json(2.5), "expected a name or an integer of OreType, found 2.5"},
                      BadEnumCase{Json(true), "expected a name or an integer of OreType, found true"}),
    loam::test::CaseName{});

}  // namespace
}  // namespace loam::game
