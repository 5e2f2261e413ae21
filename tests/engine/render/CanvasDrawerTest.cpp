/*
 * Checks how CanvasDrawer::Append turns UIDrawItem values into the commands of a UiDrawList. Item
 * supplies a base rectangle, each test adjusts it, and the fixture holds the font, the sprite
 * atlas and the output list. The tests then read commands by index, so emission order matters:
 * items in the order given, sliced sprites row by row from the lower left, glyphs in text order.
 * Tests that append more than once clear the list in between so that indexes start at 0 again.
 */
#include "engine/render/CanvasDrawer.h"

#include <gtest/gtest.h>
#include "tests/support/CaseName.h"

namespace loam {
namespace {

// Gives a 100 × 50 rectangle with its lower-left corner at (10, 20). The expected coordinates
// throughout the tests are derived from these numbers, so changing them means reworking those.
UIDrawItem Item(UIDrawItem::Kind kind) {
    UIDrawItem i;
    i.kind = kind;
    // lower-left, upper-left, upper-right, lower-right
    i.corners = {Vector2{10, 20}, Vector2{10, 70}, Vector2{110, 70}, Vector2{110, 20}};
    i.color = Color{1, 0.5f, 0, 1};
    return i;
}

// Googletest builds a fresh fixture for each test, so the output list starts empty. The "gem"
// sprite is given no border here, which keeps an image using it to a single quad.
class CanvasDrawerTest : public testing::Test {
protected:
    void SetUp() override {
        // Tests dereference the font directly; a fatal failure in SetUp keeps the test body from
        // running without one.
        ASSERT_TRUE(font);
        std::vector<SpriteAtlas::Source> s;
        s.push_back({"gem", Bitmap(8, 8, {255, 255, 255, 255})});
        sprites = SpriteAtlas::Pack(std::move(s));
    }
    std::shared_ptr<Font> font = Font::Default();
    std::unique_ptr<SpriteAtlas> sprites;
    UiDrawList out;
};

TEST_F(CanvasDrawerTest, ImagesKeepTheirCornersColourSpriteAndFill) {
    UIDrawItem img = Item(UIDrawItem::Kind::Image);
    img.sprite = "gem";
    img.imageType = ImageType::Filled;
    img.fillMethod = FillMethod::Vertical;
    img.fillOrigin = 1;
    img.fillAmount = 0.25f;
    UIDrawItem plain = Item(UIDrawItem::Kind::Image);
    // A name that the atlas lacks must still yield a quad, only without a texture.
    plain.sprite = "no such sprite";
    plain.fillAmount = 0.25f;  // Simple images ignore the fill
    CanvasDrawer::Append({img, plain}, *font, *sprites, out);
    ASSERT_EQ(out.commands().size(), 2u);
    const UiQuad& q = out.commands()[0].quad;
    EXPECT_EQ(q.corners[0], (Vector2{10, 20}));
    // Quads list their corners the other way round from items: lower-left, lower-right,
    // upper-right, upper-left. Item corners 0, 1, 2, 3 therefore become quad corners 0, 3, 2, 1.
    EXPECT_EQ(q.corners[1], (Vector2{110, 20}));
    EXPECT_EQ(q.corners[2], (Vector2{110, 70}));
    EXPECT_EQ(q.corners[3], (Vector2{10, 70}));
    EXPECT_EQ(q.color, img.color);
    EXPECT_EQ(q.texture, sprites->texture().get());
    EXPECT_EQ(q.uv, sprites->Find("gem")->uv);
    EXPECT_EQ(q.fill, QuadFill::Vertical);
    EXPECT_EQ(q.fillOrigin, 1);
    EXPECT_EQ(q.fillAmount, 0.25f);
    const UiQuad& p = out.commands()[1].quad;
    EXPECT_EQ(p.texture, nullptr);
    // The image type was left at its default, so the fill amount of 0.25 must not reach the quad.
    EXPECT_EQ(p.fill, QuadFill::None);
}

// Pairs the comparison set on an item with the mask test expected on the quads made from it.
struct CompareCase {
    StencilCompare compare;
    MaskTest test;
};
// Printed in test names and failure messages.
inline void PrintTo(const CompareCase& c, std::ostream* os) {
    *os << "compare " << static_cast<int>(c.compare) << " test " << static_cast<int>(c.test);
}

class CanvasDrawerStencil : public CanvasDrawerTest, public testing::WithParamInterface<CompareCase> {};

TEST_P(CanvasDrawerStencil, GraphicsKeepTheirStencilComparison) {
    UIDrawItem img = Item(UIDrawItem::Kind::Image);
    img.stencilCompare = GetParam().compare;
    UIDrawItem text = Item(UIDrawItem::Kind::Text);
    text.stencilCompare = GetParam().compare;
    UITextRun run;
    // A single character gives a single glyph quad, so command 0 is the image and command 1 the
    // text.
    run.text = "x";
    run.fontSize = 20;
    text.textRuns = {run};
    CanvasDrawer::Append({img, text}, *font, *sprites, out);
    ASSERT_EQ(out.commands().size(), 2u);
    EXPECT_EQ(out.commands()[0].quad.maskTest, GetParam().test);
    // Text takes a separate path from images, through runs and glyphs, and has to carry the
    // comparison along as well.
    EXPECT_EQ(out.commands()[1].quad.maskTest, GetParam().test);
}

INSTANTIATE_TEST_SUITE_P(Table, CanvasDrawerStencil,
                         testing::Values(CompareCase{StencilCompare::Equal, MaskTest::Inside},
                                         CompareCase{StencilCompare::NotEqual, MaskTest::Outside},
                                         CompareCase{StencilCompare::Always, MaskTest::Ignore}),
                         loam::test::CaseName{});

TEST_F(CanvasDrawerTest, BorderedSpritesAreNineSlicedWithCornersOfFixedSize) {
    std::vector<SpriteAtlas::Source> s;
    s.push_back({"frame", Bitmap(40, 20, {255, 255, 255, 255})});
    auto atlas = SpriteAtlas::Pack(std::move(s));
    ASSERT_TRUE(atlas);
    // Borders come from the folder's borders.json; set one here.
    const_cast<Sprite*>(atlas->Find("frame"))->border = 10;
    UIDrawItem img = Item(UIDrawItem::Kind::Image);  // 100 × 50 on screen
    img.sprite = "frame";
    // The border of 10 sprite pixels becomes 10 · 2 = 20 on screen, leaving a middle of 60 × 10 in
    // the 100 × 50 rectangle.
    CanvasDrawer::Append({img}, *font, *atlas, out, 2.0f);  // 2 screen pixels per sprite pixel
    const auto& c = out.commands();
    // Three rows of three: index 0 is the lower-left part, 4 the middle and 8 the upper-right.
    ASSERT_EQ(c.size(), 9u);
    const Sprite* sp = atlas->Find("frame");
    // Lower-left part: 20 × 20 pixels showing the sprite's lower-left 10 × 10.
    EXPECT_EQ(c[0].quad.corners[0], (Vector2{10, 20}));
    EXPECT_EQ(c[0].quad.corners[2], (Vector2{30, 40}));
    // The border takes 10 of the sprite's 40 pixels across but 10 of its 20 upward, so a corner
    // covers a quarter of the u range and half of the v range. The screen scale must not affect
    // either.
    EXPECT_NEAR(c[0].quad.uv.u1 - c[0].quad.uv.u0, (sp->uv.u1 - sp->uv.u0) * 10 / 40, 1e-6f);
    EXPECT_NEAR(c[0].quad.uv.v1 - c[0].quad.uv.v0, (sp->uv.v1 - sp->uv.v0) * 10 / 20, 1e-6f);
    // The middle stretches over what is left; the upper-right part ends at the corner.
    EXPECT_EQ(c[4].quad.corners[0], (Vector2{30, 40}));
    // Both edges lie one border in from the upper-right corner: 110 − 20 = 90 and 70 − 20 = 50.
    EXPECT_EQ(c[4].quad.corners[2], (Vector2{90, 50}));
    EXPECT_EQ(c[8].quad.corners[2], (Vector2{110, 70}));
    EXPECT_EQ(c[8].quad.uv.u1, sp->uv.u1);
    // A quad lower than two borders gives each half of it, and the middle row vanishes; its
    // corners shrink evenly (15 × 15, not 20 × 15), so the ends stay round rather than pinched.
    out.Clear();
    img.corners = {Vector2{0, 0}, Vector2{100, 0}, Vector2{100, 30}, Vector2{0, 30}};
    CanvasDrawer::Append({img}, *font, *atlas, out, 2.0f);
    // Without the middle row, two rows of three parts remain.
    ASSERT_EQ(out.commands().size(), 6u);
    // Two borders need 40 pixels but only 30 are there, so both directions scale by 30 / 40 and 20
    // becomes 15.
    EXPECT_NEAR(out.commands()[0].quad.corners[2].x, 15, 1e-4f);
    EXPECT_NEAR(out.commands()[0].quad.corners[2].y, 15, 1e-4f);
    EXPECT_EQ(out.commands()[0].quad.uv.u1 - out.commands()[0].quad.uv.u0, c[0].quad.uv.u1 - c[0].quad.uv.u0);
}

// A bordered bar filled along one axis is sliced over its filled part only; a radial fill keeps
// the shader's fill on one quad.
TEST_F(CanvasDrawerTest, FilledBarsAreSlicedOverTheirFilledPart) {
    std::vector<SpriteAtlas::Source> s;
    s.push_back({"bar", Bitmap(40, 20, {255, 255, 255, 255})});
    auto atlas = SpriteAtlas::Pack(std::move(s));
    ASSERT_TRUE(atlas);
    const_cast<Sprite*>(atlas->Find("bar"))->border = 4;
    UIDrawItem img = Item(UIDrawItem::Kind::Image);  // 100 × 50 at (10, 20)
    img.sprite = "bar";
    img.imageType = ImageType::Filled;
    img.fillMethod = FillMethod::Horizontal;
    img.fillAmount = 0.4f;
    CanvasDrawer::Append({img}, *font, *atlas, out, 1.0f);
    // The filled part is 40 pixels wide and still gets all nine parts, with columns of 4, 32 and
    // 4.
    ASSERT_EQ(out.commands().size(), 9u);
    EXPECT_EQ(out.commands()[0].quad.corners[0], (Vector2{10, 20}));
    EXPECT_EQ(out.commands()[8].quad.corners[2], (Vector2{50, 70}));  // 40% of the width
    // The geometry is already cut to the filled part. A fill left on the quads would make the
    // shader cut it a second time.
    for (const auto& cmd : out.commands())
        EXPECT_EQ(cmd.quad.fill, QuadFill::None);
    // From the right: the filled part ends at the right edge.
    out.Clear();
    img.fillOrigin = 1;
    CanvasDrawer::Append({img}, *font, *atlas, out, 1.0f);
    // Filling from the right keeps the last 40 pixels, so the left edge is 110 − 40 = 70.
    EXPECT_EQ(out.commands()[0].quad.corners[0], (Vector2{70, 20}));
    // Nothing filled draws nothing.
    out.Clear();
    img.fillAmount = 0;
    CanvasDrawer::Append({img}, *font, *atlas, out, 1.0f);
    EXPECT_TRUE(out.commands().empty());
    out.Clear();
    img.fillMethod = FillMethod::Radial360;
    img.fillAmount = 0.5f;
    CanvasDrawer::Append({img}, *font, *atlas, out, 1.0f);
    // A radial fill cannot be expressed by shortening the rectangle, so the bordered sprite stays
    // in one piece here.
    ASSERT_EQ(out.commands().size(), 1u);
    EXPECT_EQ(out.commands()[0].quad.fill, QuadFill::Radial360);
}

TEST_F(CanvasDrawerTest, MasksBracketTheirContentAndTextRunsBecomeGlyphs) {
    UIDrawItem begin = Item(UIDrawItem::Kind::MaskBegin);
    // Hides only the mask's own graphic. The mask itself must still be pushed, or its content
    // would be drawn unclipped.
    begin.visible = false;
    UIDrawItem text = Item(UIDrawItem::Kind::Text);
    UITextRun a, b;
    a.text = "ab";
    a.origin = {20, 30};
    a.fontSize = 18;
    a.style.color = Color::green();
    b.text = "c";
    // Starts the second run where the first ends by adding the advances of its two letters at the
    // same size.
    b.origin = {20 + font->Advance('a', 18) + font->Advance('b', 18), 30};
    b.fontSize = 18;
    b.style.bold = true;
    text.textRuns = {a, b};
    CanvasDrawer::Append({begin, text, Item(UIDrawItem::Kind::MaskEnd)}, *font, *sprites, out);
    const auto& c = out.commands();
    // One mask push, three glyphs and one mask pop.
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(c[0].kind, UiDrawList::Kind::PushMask);
    EXPECT_FALSE(c[0].showMaskGraphic);
    EXPECT_EQ(c[1].quad.color, Color::green());
    EXPECT_EQ(c[1].quad.texture, font->Atlas(18).texture.get());
    // Bold glyphs come from an atlas of their own, so the texture changes between runs even at the
    // same size.
    EXPECT_EQ(c[3].quad.texture, font->Atlas(18, true).texture.get());
    // The last glyph of the first run must lie left of the second run's glyph.
    EXPECT_LT(c[2].quad.corners[0].x, c[3].quad.corners[0].x);
    EXPECT_EQ(c[4].kind, UiDrawList::Kind::PopMask);
    // Each push needs a matching pop, so no mask is left open for whatever is appended next.
    EXPECT_EQ(out.openMasks(), 0);
}

}  // namespace
}  // namespace loam
