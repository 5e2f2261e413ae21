/*
 * Pins down the conventions of the vector, quaternion and angle helpers: rotation order, axis
 * directions, angle ranges, rounding and damping. The inputs are chosen so that the results can be
 * worked out by hand, and ExpectNear compares vectors component by component.
 */
#include <gtest/gtest.h>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"

namespace loam {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Math, EulerRotatesZThenXThenY) {
    struct Case {
        Vector3 euler;
        Vector3 in;
        Vector3 out;
    };
    // The rows with two angles fix the order. For {90, 90, 0}, the x turn takes up to forward and
    // the y turn takes forward to right; the other order would end at forward.
    for (Case c : {Case{{0, 90, 0}, Vector3::forward(), Vector3::right()},
                   Case{{90, 0, 0}, Vector3::forward(), Vector3::down()},
                   Case{{0, 0, 90}, Vector3::right(), Vector3::up()},
                   Case{{90, 90, 0}, Vector3::up(), Vector3::right()},  // pitch then yaw
                   Case{{0, 90, 90}, Vector3::right(), Vector3::up()}}) {
        ExpectNear(Quaternion::Euler(c.euler) * c.in, c.out);
    }
}

TEST(Math, EulerAnglesReadBackInZeroTo360) {
    for (Vector3 e : {Vector3{10, 20, 30}, Vector3{350, 270, 5}, Vector3{0, 359, 0}, Vector3{45, 0, 300}}) {
        ExpectNear(Quaternion::Euler(e).eulerAngles(), e, 1e-2f);
    }
    ExpectNear(Quaternion::Euler(-10, -90, 0).eulerAngles(), {350, 270, 0}, 1e-2f);
}

TEST(Math, LookRotationFacesForwardWithUpKept) {
    Quaternion q = Quaternion::LookRotation({1, 0, 0});
    ExpectNear(q * Vector3::forward(), {1, 0, 0});
    ExpectNear(q * Vector3::up(), {0, 1, 0});
    Quaternion down = Quaternion::LookRotation({0, -1, 0});
    // Straight down is parallel to the up axis, so up cannot be kept and only the forward
    // direction is checked.
    ExpectNear(down * Vector3::forward(), {0, -1, 0});
}

TEST(Math, SlerpAndLerpTakeTheShortWay) {
    Quaternion a = Quaternion::Euler(0, 10, 0), b = Quaternion::Euler(0, 350, 0);
    // From 10 to 350 the short way is 20 degrees through 0, so the middle is 0 and not 180.
    EXPECT_NEAR(Quaternion::Slerp(a, b, 0.5f).eulerAngles().y, 0.0f, 1e-2f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Lerp(a, b, 0.5f), Quaternion::identity()), 0.0f, 0.1f);
    EXPECT_NEAR(Quaternion::Angle(a, b), 20.0f, 1e-2f);
}

TEST(Math, AngleHelpers) {
    // The result is not wrapped: 350 + 0.5 * 20 stays 360.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 180), 180.0f);
    // Halves round to the even neighbour, so 2.5 goes down and 3.5 goes up.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
}

TEST(Math, SmoothDampReachesTargetWithoutOvershoot) {
    float v = 0, x = 0;
    float maxSeen = 0;
    for (int i = 0; i < 200; ++i) {
        // The velocity v is carried from call to call, so it must live outside the loop.
        x = Mathf::SmoothDamp(x, 10, v, 0.3f, 1.0f / 60);
        maxSeen = std::max(maxSeen, x);
    }
    EXPECT_NEAR(x, 10, 1e-3f);
    EXPECT_LE(maxSeen, 10.0f);
}

}  // namespace
}  // namespace loam
