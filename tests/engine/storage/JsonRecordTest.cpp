// Record fields read numbers strictly: what does not fit the field's type is refused (the loader
// then treats the file as damaged) rather than converted into another value.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/storage/JsonRecord.h"

namespace loam {
namespace {

struct Numbers {
    int count = 7;
    uint8_t small = 7;
    float ratio = 7;
    bool on = false;
    std::vector<int> list;
};
LOAM_RECORD(Numbers, count, small, ratio, on, list)

struct Case {
    const char* json;
    bool accepted;
};

class RecordNumbers : public ::testing::TestWithParam<Case> {};

TEST_P(RecordNumbers, FitOrAreRefused) {
    const Case c = GetParam();
    Numbers n;
    bool accepted = true;
    try {
        n = Json::parse(c.json).get<Numbers>();
    } catch (const Json::exception&) {
        accepted = false;
    }
    EXPECT_EQ(accepted, c.accepted) << c.json;
}

// The plain int field's cases are in StorageFaultsTest (through SaveFile); these are the other
// field types and the entries of a list.
INSTANTIATE_TEST_SUITE_P(
    Table, RecordNumbers,
    ::testing::Values(
        Case{R"({"count": 2147483647, "small": 255, "ratio": 0.5, "on": true, "list": [-2147483648]})", true},
        Case{R"({"ratio": 3})", true},  // an integer is a fine float
        Case{R"({"small": 256})", false}, Case{R"({"small": -1})", false}, Case{R"({"small": 2.0})", false},
        Case{R"({"ratio": 1e308})", false}, Case{R"({"ratio": true})", false}, Case{R"({"on": 1})", false},
        Case{R"({"on": "true"})", false}, Case{R"({"list": [1, 2.5]})", false},
        Case{R"({"list": [1, true]})", false}, Case{R"({"list": [1, null]})", false},
        Case{R"({"list": {"a": 1}})", false}, Case{R"({"list": [18446744073709551615]})", false}));

TEST(RecordNumbers, AcceptedValuesArriveUnchanged) {
    const Numbers n =
        Json::parse(R"({"count": -5, "small": 200, "ratio": 0.25, "on": true, "list": [3, -1, 0]})")
            .get<Numbers>();
    EXPECT_EQ(n.count, -5);
    EXPECT_EQ(n.small, 200);
    EXPECT_EQ(n.ratio, 0.25f);
    EXPECT_TRUE(n.on);
    EXPECT_EQ(n.list, (std::vector<int>{3, -1, 0}));
}

}  // namespace
}  // namespace loam
