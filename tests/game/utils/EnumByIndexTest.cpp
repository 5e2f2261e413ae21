/*
 * Checks the lookup of an enumeration value by its position in ascending order, through two
 * functions that agree on valid positions but word their range errors differently. The
 * enumerations describe themselves through EnumTraits specialisations, which list value and name
 * pairs for the lookup. One local enumeration is dense and one has gaps, so a position can be told
 * apart from an integer value. A parameterised suite covers the positions outside the range.
 */
#include <gtest/gtest.h>

#include "game/configs/ItemType.h"
#include "game/utils/EnumByIndex.h"
#include "tests/support/CaseName.h"

namespace loam::game {

// Shaped like the drive-control schemes' enumeration.
enum class TestControllerType : int { Control1 = 0, Control2 = 1, Control3 = 2, Control4 = 3 };
// The specialisation has to be visible before the first lookup that uses the type. The array size
// is spelled out and must match the number of entries.
template <>
struct EnumTraits<TestControllerType> {
    static constexpr std::string_view typeName = "TestControllerType";
    static constexpr std::array<EnumEntry<TestControllerType>, 4> entries{{
        {TestControllerType::Control1, "Control1"},
        {TestControllerType::Control2, "Control2"},
        {TestControllerType::Control3, "Control3"},
        {TestControllerType::Control4, "Control4"},
    }};
};

// Values with gaps: the position counts values, not integers.
enum class SparseType : int { Low = -4, Mid = 5, High = 9 };
// Entries stand in ascending order of value, with the negative one first: position 0 is -4, 1 is 5
// and 2 is 9.
template <>
struct EnumTraits<SparseType> {
    static constexpr std::string_view typeName = "SparseType";
    static constexpr std::array<EnumEntry<SparseType>, 3> entries{{
        {SparseType::Low, "Low"},
        {SparseType::Mid, "Mid"},
        {SparseType::High, "High"},
    }};
};

namespace {

TEST(EnumByIndex, ValuesInAscendingOrder) {
    EXPECT_EQ(EnumByIndex::GetEnumValueByIndex<TestControllerType>(0), TestControllerType::Control1);
    EXPECT_EQ(EnumByIndex::GetEnumValueByIndex<TestControllerType>(3), TestControllerType::Control4);
    EXPECT_EQ(EnumByIndex::GetEnumByIndex<TestControllerType>(3), TestControllerType::Control4);
    EXPECT_EQ(EnumByIndex::GetEnumValueByIndex<SparseType>(1), SparseType::Mid);
    EXPECT_EQ(EnumByIndex::GetEnumByIndex<SparseType>(0), SparseType::Low);
    // None is not at position 0 here, so a default index of zero does not mean "no item".
    EXPECT_EQ(EnumByIndex::GetEnumValueByIndex<ItemType>(50), ItemType::None);
    EXPECT_EQ(EnumByIndex::GetEnumValueByIndex<ItemType>(52), ItemType::KalitkaKey);
}

// The flag picks which of the two functions is called, and message is the exact text that function
// must throw.
struct OutOfRangeCase {
    int index;
    bool tutorialFlavour;
    const char* message;
};
// Printed in test names and failure messages.
inline void PrintTo(const OutOfRangeCase& c, std::ostream* os) {
    *os << "index " << c.index << (c.tutorialFlavour ? " tutorial" : "");
}

class EnumByIndexOutOfRange : public ::testing::TestWithParam<OutOfRangeCase> {};

TEST_P(EnumByIndexOutOfRange, ThrowsOnTheIndexArgument) {
    const auto [index, tutorialFlavour, message] = GetParam();
    try {
        if (tutorialFlavour) {
            EnumByIndex::GetEnumByIndex<TestControllerType>(index);
        } else {
            EnumByIndex::GetEnumValueByIndex<TestControllerType>(index);
        }
        FAIL() << "index " << index << " was accepted";
    } catch (const std::out_of_range& e) {
        // Caught as the standard type, so callers that know only std::out_of_range still work. The
        // cast then checks that the richer error, which names the argument, is what was thrown.
        EXPECT_STREQ(e.what(), message);
        const auto* argument = dynamic_cast<const ArgumentOutOfRangeError*>(&e);
        ASSERT_NE(argument, nullptr);
        EXPECT_EQ(argument->paramName(), "index");
    }
}

// Four values make 3 the last valid position, so 4 is the first one past the end and -1 the first
// one before it. 1 << 30 is 1073741824, far beyond any entry.
INSTANTIATE_TEST_SUITE_P(
    Table, EnumByIndexOutOfRange,
    ::testing::Values(OutOfRangeCase{4, false, "Index is out of range for the given enum."},
                      OutOfRangeCase{-1, false, "Index is out of range for the given enum."},
                      OutOfRangeCase{4, true, "Index is out of range for the enum values."},
                      OutOfRangeCase{-1, true, "Index is out of range for the enum values."},
                      OutOfRangeCase{1 << 30, true, "Index is out of range for the enum values."}),
    loam::test::CaseName{});

}  // namespace
}  // namespace loam::game
