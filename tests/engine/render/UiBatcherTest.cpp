/*
 * Feeds small draw lists to the batcher and checks the batches, vertices and indices it builds.
 * Quads keep their list order, and a batch ends where the texture or the stencil state changes.
 * Masks nest like a stack: opening one raises the stencil inside its shape, content is tested
 * against the current depth, and closing it lowers the stencil again.
 */
#include "engine/render/UiBatcher.h"

#include <gtest/gtest.h>

namespace loam {
namespace {

UiQuad Quad(const Texture* t, float alpha = 1) {
    return UiQuad::FromRect({0, 0, 10, 10}, Color{1, 1, 1, alpha}, t);
}

TEST(UiBatcher, ConsecutiveQuadsOfOneTextureShareADrawCall) {
    Texture a, b;
    UiDrawList list;
    list.Add(Quad(&a));
    list.Add(Quad(&a));
    list.Add(Quad(&b));
    list.Add(Quad(&a));
    UiGeometry g;
    UiBatcher::Build(list, g);
    // The order is a, a, b, a. The last quad does not join the first batch, since it would then be
    // drawn before b.
    ASSERT_EQ(g.batches.size(), 3u);
    // Each quad takes 6 indices and 4 vertices: two quads make 12 indices, the third batch starts
    // after three quads at 18, and four quads make 16 vertices.
    EXPECT_EQ(g.batches[0].indexCount, 12u);
    EXPECT_EQ(g.batches[1].texture, &b);
    EXPECT_EQ(g.batches[2].firstIndex, 18u);
    EXPECT_EQ(g.vertices.size(), 16u);
    EXPECT_FALSE(g.usesStencil);
}

TEST(UiBatcher, InvisibleQuadsAreSkipped) {
    UiDrawList list;
    list.Add(Quad(nullptr, 0));  // transparent
    UiQuad empty = Quad(nullptr);
    empty.fill = QuadFill::Horizontal;
    // The quad is opaque, but a fill of zero leaves nothing of it to draw.
    empty.fillAmount = 0;
    list.Add(empty);
    UiGeometry g;
    UiBatcher::Build(list, g);
    EXPECT_TRUE(g.batches.empty());
}

TEST(UiBatcher, VerticesCarryColourUvsAndFill) {
    UiDrawList list;
    UiQuad q = UiQuad::FromRect({10, 20, 30, 40}, Color{1, 0.5f, 0, 1}, nullptr, {0.25f, 0.5f, 0.75f, 1});
    q.fill = QuadFill::Radial360;
    q.fillOrigin = 2;
    q.fillAmount = 0.3f;
    list.Add(q);
    UiGeometry g;
    UiBatcher::Build(list, g);
    ASSERT_EQ(g.vertices.size(), 4u);
    // Corner 2 is the far corner of the rectangle: x = 10 + 30 and y = 20 + 40.
    const UiVertex& topRight = g.vertices[2];
    EXPECT_EQ(topRight.x, 40);
    EXPECT_EQ(topRight.y, 60);
    EXPECT_EQ(topRight.u, 0.75f);
    EXPECT_EQ(topRight.v, 1.0f);
    EXPECT_EQ(topRight.localX, 1);
    // 0.5 * 255 is 127.5, which must round up; cutting it off would give 127.
    EXPECT_EQ(topRight.rgba[1], 128);
    EXPECT_EQ(topRight.fillMethod, 3);
    EXPECT_EQ(topRight.fillOrigin, 2);
    EXPECT_FLOAT_EQ(topRight.fillAmount, 0.3f);
    // Two triangles that share the diagonal from corner 0 to corner 2.
    EXPECT_EQ(g.indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
}

TEST(UiBatcher, MasksWriteTheStencilAndClipTheirContent) {
    UiDrawList list;
    list.PushMask(Quad(nullptr), true);
    list.Add(Quad(nullptr));
    list.PushMask(Quad(nullptr), false);
    UiQuad cut = Quad(nullptr);
    cut.maskTest = MaskTest::Outside;
    list.Add(cut);
    list.PopMask();
    list.PopMask();
    list.PopMask();  // nothing open: ignored
    list.Add(Quad(nullptr));
    UiGeometry g;
    UiBatcher::Build(list, g);
    using T = UiStencil::Test;
    using O = UiStencil::Op;
    // The number is the mask depth being tested. The inner mask tests for 1 and raises to 2, so it
    // counts only where the outer mask was drawn; closing goes back from 2 to 1 to 0.
    const UiStencil expected[] = {
        {T::Equal, O::Increment, 0, true},   // outer mask, shown
        {T::Equal, O::Keep, 1, true},        // its content
        {T::Equal, O::Increment, 1, false},  // inner mask, hidden
        {T::NotEqual, O::Keep, 2, true},     // cut-out content
        {T::Equal, O::Decrement, 2, false},  // inner mask closed
        {T::Equal, O::Decrement, 1, false},  // outer mask closed
        {T::Always, O::Keep, 0, true},       // unclipped again
    };
    // Must stop on a mismatch, because the loop below indexes the batches by the expected count.
    ASSERT_EQ(g.batches.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(g.batches[i].stencil, expected[i]) << i;
    EXPECT_TRUE(g.usesStencil);
}

TEST(UiBatcher, MasksLeftOpenAreClosedAtTheEnd) {
    UiDrawList list;
    list.PushMask(Quad(nullptr), false);
    list.Add(Quad(nullptr));
    EXPECT_EQ(list.openMasks(), 1);
    UiGeometry g;
    UiBatcher::Build(list, g);
    // The mask, its content, and a closing batch that Build adds for the missing PopMask.
    ASSERT_EQ(g.batches.size(), 3u);
    EXPECT_EQ(g.batches.back().stencil.op, UiStencil::Op::Decrement);
}

}  // namespace
}  // namespace loam
