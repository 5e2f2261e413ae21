/*
 * Checks how enumeration names become display names: a blank goes between a lower-case letter and
 * the upper-case letter right after it. The first tests go through whole enumeration values of
 * items and paid tools, the last suite feeds raw strings to the blank insertion itself. Nothing
 * else in a name is changed.
 */
#include <gtest/gtest.h>

#include "game/utils/EnumHelper.h"
#include "tests/support/CaseName.h"

namespace loam::game {
namespace {

struct ItemNameCase {
    ItemType type;
    const char* display;
};
// Printed in test names and failure messages.
inline void PrintTo(const ItemNameCase& c, std::ostream* os) {
    *os << c.display;
}

class ItemDisplayNames : public ::testing::TestWithParam<ItemNameCase> {};

TEST_P(ItemDisplayNames, BlankBetweenLowerAndUpper) {
    EXPECT_EQ(EnumHelper::GetFormattedEnumName(GetParam().type), GetParam().display);
}

// "BundleOfWires" has two such places, e|O and f|W. "TNTBarrel" has none, since its B follows a
// capital, so it stays in one piece. 77 has no name, and its number is shown instead.
INSTANTIATE_TEST_SUITE_P(Table, ItemDisplayNames,
                         ::testing::Values(ItemNameCase{ItemType::ChristmasGarland, "Christmas Garland"},
                                           ItemNameCase{ItemType::GoatSkull, "Goat Skull"},
                                           ItemNameCase{ItemType::BundleOfWires, "Bundle Of Wires"},
                                           ItemNameCase{ItemType::TNTBarrel, "TNTBarrel"},
                                           ItemNameCase{ItemType::None, "None"},
                                           ItemNameCase{ItemType::Coal, "Coal"},
                                           ItemNameCase{ItemType::KalitkaKey, "Kalitka Key"},
                                           ItemNameCase{static_cast<ItemType>(77), "77"}),
                         loam::test::CaseName{});

TEST(EnumHelper, PaidToolDisplayNames) {
    EXPECT_EQ(EnumHelper::GetFormattedEnumName(PaidToolType::EarthAuger), "Earth Auger");
    EXPECT_EQ(EnumHelper::GetFormattedEnumName(PaidToolType::Tractor), "Tractor");
}

struct BlankCase {
    const char* name;
    const char* display;
};

class InsertBlanks : public ::testing::TestWithParam<BlankCase> {};

TEST_P(InsertBlanks, NonOverlappingMatches) {
    EXPECT_EQ(EnumHelper::InsertBlanks(GetParam().name), GetParam().display);
}

// In "aBcD" the pairs aB and cD are separate matches, giving "a Bc D". "aBC" gets one blank
// because B is not lower case, and in "abC1dE" the digit makes no boundary on either side. The
// last case is a two-byte UTF-8 letter before X: it does not count as lower case, so no blank is
// added.
INSTANTIATE_TEST_SUITE_P(Table, InsertBlanks,
                         ::testing::Values(BlankCase{"", ""}, BlankCase{"a", "a"}, BlankCase{"aB", "a B"},
                                           BlankCase{"aBcD", "a Bc D"}, BlankCase{"aBC", "a BC"},
                                           BlankCase{"ABc", "ABc"}, BlankCase{"abC1dE", "ab C1d E"},
                                           BlankCase{"already Spaced", "already Spaced"},
                                           BlankCase{"\xc3\xa9X", "\xc3\xa9X"}),
                         loam::test::CaseName{});

}  // namespace
}  // namespace loam::game
