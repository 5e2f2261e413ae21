/*
 * Checks the easing curves by name and by value. A table pairs each ease name with its expected
 * value at 0.5, and one parameterised test looks the name up, converts it back and evaluates the
 * curve at 0, 0.5 and 1. Plain tests then compare the table's size with the enum, step across the
 * midpoint and try input outside 0 to 1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

namespace loam {
namespace {

struct EaseCase {
    const char* name;
    // In and Out forms mirror each other, so their halves sum to 1: InBack -0.0876975 and OutBack
    // 1.0876975.
    float half;  // f(0.5)
};

// Closed forms at 0.5: sines 1 - cos(pi/4) and sin(pi/4); powers 0.5^n; expo 2^-5; circ 1 - sqrt(0.75);
// back 0.125 * 2.70158 - 0.25 * 1.70158; elastic -2^-5 * sin(-5.75 * 2pi/3); bounce 1 - 0.765625.
const EaseCase kCases[] = {
    {"Linear", 0.5f},         {"InSine", 0.29289322f},   {"OutSine", 0.70710678f},  {"InOutSine", 0.5f},
    {"InQuad", 0.25f},        {"OutQuad", 0.75f},        {"InOutQuad", 0.5f},       {"InCubic", 0.125f},
    {"OutCubic", 0.875f},     {"InOutCubic", 0.5f},      {"InQuart", 0.0625f},      {"OutQuart", 0.9375f},
    {"InOutQuart", 0.5f},     {"InQuint", 0.03125f},     {"OutQuint", 0.96875f},    {"InOutQuint", 0.5f},
    {"InExpo", 0.03125f},     {"OutExpo", 0.96875f},     {"InOutExpo", 0.5f},       {"InCirc", 0.13397460f},
    {"OutCirc", 0.86602540f}, {"InOutCirc", 0.5f},       {"InBack", -0.0876975f},   {"OutBack", 1.0876975f},
    {"InOutBack", 0.5f},      {"InElastic", -0.015625f}, {"OutElastic", 1.015625f}, {"InOutElastic", 0.5f},
    {"InBounce", 0.234375f},  {"OutBounce", 0.765625f},  {"InOutBounce", 0.5f},
};

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, StartHalfEnd) {
    auto ease = EaseFromName(GetParam().name);
    // Stops here on an unknown name, since the lines below dereference the optional.
    ASSERT_TRUE(ease.has_value());
    EXPECT_EQ(EaseName(*ease), GetParam().name);
    EXPECT_NEAR(EvaluateEase(*ease, 0), 0, 1e-6f);
    EXPECT_NEAR(EvaluateEase(*ease, 0.5f), GetParam().half, 1e-5f);
    EXPECT_NEAR(EvaluateEase(*ease, 1), 1, 1e-6f);
}

// The name becomes the test's suffix, so it must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Named, EaseTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Ease, EveryEaseHasATableEntry) {
    // A new enumerator before Count fails here until kCases gains a row.
    EXPECT_EQ(std::size(kCases), static_cast<size_t>(Ease::Count));
}

TEST(Ease, ContinuousAtTheMiddleOfInOutCurves) {
    for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
        auto e = static_cast<Ease>(i);
        // A slope of 10 moves the value only about 0.00002 across this gap, so 0.01 catches jumps,
        // not steepness.
        EXPECT_NEAR(EvaluateEase(e, 0.499999f), EvaluateEase(e, 0.500001f), 0.01f) << EaseName(e);
    }
}

TEST(Ease, UnknownNamesAndClamping) {
    EXPECT_FALSE(EaseFromName("outquad").has_value());
    EXPECT_FALSE(EaseFromName("").has_value());
    // Unclamped, 1 - (1 - t)^2 would give -3 at t = -1.
    EXPECT_EQ(EvaluateEase(Ease::OutQuad, -1), 0);
    EXPECT_EQ(EvaluateEase(Ease::InBack, 2), 1);
}

}  // namespace
}  // namespace loam
