/*
 * Checks the frustum taken from a RenderView's matrix, the mapping between screen points and world
 * rays, and the bounds of a transformed box, against positions worked out by hand.
 */
#include "engine/render/Frustum.h"

#include <gtest/gtest.h>

#include "engine/render/RenderView.h"

namespace loam {
namespace {

TEST(Frustum, TurnedViewSeesWhatIsInFrontOfIt) {
    RenderView v;
    v.position = {10, 2, 0};
    v.rotation = Quaternion::Euler(0, 90, 0);  // looking along +X
    Frustum f(v.viewProjection());
    EXPECT_TRUE(f.Contains({20, 2, 0}));
    EXPECT_FALSE(f.Contains({0, 2, 0}));
    // 10 ahead but 30 to the side, so outside the view although in front of the eye.
    EXPECT_FALSE(f.Contains({20, 2, 30}));
    EXPECT_TRUE(f.Intersects(Aabb::FromCenterExtents({20, 2, 10}, {1, 1, 5})));  // straddles the side
    EXPECT_FALSE(f.Intersects(Aabb{}));                                          // empty
}

TEST(RenderView, ScreenPointsAndRaysAgree) {
    RenderView v;
    v.position = {1, 2, 3};
    v.rotation = Quaternion::Euler(20, 30, 0);
    v.width = 800;
    v.height = 600;
    Vector3 o, d;
    v.ScreenRay({600, 150}, o, d);
    // A point anywhere along the ray must project back to the pixel the ray came from.
    Vector3 p = o + d * 7;
    Vector3 s = v.WorldToScreen(p);
    EXPECT_NEAR(s.x, 600, 0.05f);
    EXPECT_NEAR(s.y, 150, 0.05f);
    v.ScreenRay({400, 300}, o, d);
    EXPECT_NEAR(Vector3::Dot(d, v.forward()), 1.0f, 1e-5f);
}

TEST(Aabb, TransformedBoxHoldsTheRotatedCorners) {
    Aabb b{{-1, -1, -1}, {1, 1, 1}};
    Aabb t = b.Transformed(Matrix4x4::TRS({5, 0, 0}, Quaternion::Euler(0, 45, 0), {2, 1, 1}));
    EXPECT_NEAR(t.center().x, 5, 1e-5f);
    // Scaling makes the X half size 2; the 45° turn mixes in the Z half size of 1, giving (2 + 1)
    // × 0.707 = 2.12.
    EXPECT_NEAR(t.extents().x, (2 + 1) * std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(t.extents().y, 1, 1e-5f);
}

}  // namespace
}  // namespace loam
