/*
 * Checks the default font's glyph atlases, the measuring of text and the quads that layout emits.
 * Glyph shapes come from the font, so most expectations are ranges and ratios, not exact pixels.
 * The fixture supplies the font, a style builder and a bounding box over quads. Measure is tested
 * for width and line count, Layout for where quads land and which colour, size and texture they
 * carry. Screen y grows upward here, so upper anchors belong near a rectangle's yMax.
 */
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace loam {
namespace {

class TextLayoutTest : public testing::Test {
protected:
    std::shared_ptr<Font> font = Font::Default();
    // A fatal failure in SetUp keeps the test body from running, so the tests can dereference the
    // font without checking it again.
    void SetUp() override { ASSERT_TRUE(font); }
    TextStyle Style(float size = 20, TextAnchor anchor = TextAnchor::UpperLeft) {
        TextStyle s;
        s.size = size;
        s.anchor = anchor;
        return s;
    }
    static ScreenRect Bounds(const std::vector<UiQuad>& quads) {
        // The limits start inside out so that the first corner replaces all four. An empty list
        // would give a rectangle of negative size, so check the quad count before calling.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const UiQuad& q : quads)
            for (const Vector2& c : q.corners) {
                x0 = std::min(x0, c.x);
                y0 = std::min(y0, c.y);
                x1 = std::max(x1, c.x);
                y1 = std::max(y1, c.y);
            }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

TEST_F(TextLayoutTest, FontAtlasHasGlyphPixelsAndMetrics) {
    const FontAtlas& a = font->Atlas(24);
    ASSERT_TRUE(a.texture);
    EXPECT_TRUE(a.texture->alphaOnly());
    EXPECT_GT(a.ascent, 15);
    EXPECT_LT(a.descent, 0);
    const Glyph& g = a.Find('W');
    ASSERT_FALSE(g.empty());
    EXPECT_GT(g.advance, 15);
    // The glyph's cell in the atlas holds solid coverage.
    const Bitmap& img = a.texture->bitmap();
    int x0 = static_cast<int>(g.uv.u0 * img.width()), x1 = static_cast<int>(g.uv.u1 * img.width());
    // Texture v is measured from the bottom but bitmap rows from the top, hence the flip: a cell
    // with v1 = 1 starts at row 0.
    int yTop = static_cast<int>((1 - g.uv.v1) * img.height()),
        yBottom = static_cast<int>((1 - g.uv.v0) * img.height());
    // Each comparison adds 0 or 1, so this counts the pixels whose alpha is above 200; a blank
    // cell would count none.
    int solid = 0;
    for (int y = yTop; y < yBottom; ++y)
        for (int x = x0; x < x1; ++x)
            solid += img.at(x, y).a > 200;
    EXPECT_GT(solid, 30);
    EXPECT_TRUE(a.Find(' ').empty());
    EXPECT_GT(a.Find(' ').advance, 3);
    // A code point outside the set shows as '?'.
    EXPECT_EQ(a.Find(0x4E2D).advance, a.Find('?').advance);
    // Each size has its own atlas; bold is a different face.
    EXPECT_NE(&font->Atlas(24), &font->Atlas(25));
    EXPECT_NE(font->Atlas(24, true).texture, a.texture);
    EXPECT_GT(font->Atlas(24, true).Find('W').advance, g.advance);
}

TEST_F(TextLayoutTest, WidthGrowsWithTextAndSize) {
    TextMetrics one = TextLayout::Measure(*font, "Gold", Style(20));
    TextMetrics two = TextLayout::Measure(*font, "Gold Gold", Style(20));
    TextMetrics big = TextLayout::Measure(*font, "Gold", Style(40));
    // Strictly more than double, because the space between the words has a width too.
    EXPECT_GT(two.width, one.width * 2);
    // Each size has its own atlas, so the advances need not double exactly; 15% of the small width
    // is allowed for that.
    EXPECT_NEAR(big.width, one.width * 2, one.width * 0.15f);
    EXPECT_EQ(one.lines, 1);
    // Scale stands for the canvas scale: same as doubling the size.
    TextStyle scaled = Style(20);
    scaled.scale = 2;
    EXPECT_NEAR(TextLayout::Measure(*font, "Gold", scaled).width, big.width, 0.01f);
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndOnLineBreaks) {
    float word = TextLayout::Measure(*font, "digging", Style()).width;
    // A line of one and a half words holds one word but not two, so three words need three lines.
    TextMetrics wrapped = TextLayout::Measure(*font, "digging digging digging", Style(), word * 1.5f);
    EXPECT_EQ(wrapped.lines, 3);
    EXPECT_LE(wrapped.width, word * 1.5f);
    // The final line break opens a third, empty line, which is counted as well.
    EXPECT_EQ(TextLayout::Measure(*font, "a\nb\n", Style()).lines, 3);
    TextStyle noWrap = Style();
    noWrap.wrap = false;
    // The width limit is still passed; only the wrap flag keeps the text on one line.
    EXPECT_EQ(TextLayout::Measure(*font, "digging digging digging", noWrap, word * 1.5f).lines, 1);
    // A single word wider than the line is cut.
    EXPECT_GE(TextLayout::Measure(*font, "diggingdigging", Style(), word).lines, 2);
}

struct AnchorCase {
    TextAnchor anchor;
    int column, row;  // 0 left/upper, 1 centre/middle, 2 right/lower
};

class TextAnchors : public TextLayoutTest, public testing::WithParamInterface<AnchorCase> {};

TEST_P(TextAnchors, TextSitsAtTheAnchor) {
    ScreenRect r{100, 100, 400, 200};
    std::vector<UiQuad> quads;
    TextLayout::Layout(*font, "Ore", r, Style(30, GetParam().anchor), quads);
    // One quad for each letter. Stopping here on a wrong count also keeps Bounds from running on
    // an empty list.
    ASSERT_EQ(quads.size(), 3u);
    ScreenRect b = Bounds(quads);
    EXPECT_GE(b.x, r.x - 2);
    EXPECT_LE(b.xMax(), r.xMax() + 2);
    EXPECT_GE(b.y, r.y - 2);
    EXPECT_LE(b.yMax(), r.yMax() + 2);
    float cx = b.center().x, cy = b.center().y;
    // Indexed by column. The text's centre lies half its own width in from the left or right edge,
    // or at x = 300, the middle of 100 to 500.
    const float xs[3] = {r.x + b.width / 2, r.center().x, r.xMax() - b.width / 2};
    // Indexed by row: 280, 200 and 115 for a rectangle from y = 100 to 300. These are rough
    // centres of the line, so the check below allows 12 pixels either way.
    const float ys[3] = {r.yMax() - 20, r.center().y, r.y + 15};
    EXPECT_NEAR(cx, xs[GetParam().column], 6);
    EXPECT_NEAR(cy, ys[GetParam().row], 12);
}

INSTANTIATE_TEST_SUITE_P(
    Nine, TextAnchors,
    testing::Values(AnchorCase{TextAnchor::UpperLeft, 0, 0}, AnchorCase{TextAnchor::UpperCenter, 1, 0},
                    AnchorCase{TextAnchor::UpperRight, 2, 0}, AnchorCase{TextAnchor::MiddleLeft, 0, 1},
                    AnchorCase{TextAnchor::MiddleCenter, 1, 1}, AnchorCase{TextAnchor::MiddleRight, 2, 1},
                    AnchorCase{TextAnchor::LowerLeft, 0, 2}, AnchorCase{TextAnchor::LowerCenter, 1, 2},
                    AnchorCase{TextAnchor::LowerRight, 2, 2}));

TEST_F(TextLayoutTest, RichTextColoursSizesAndRaisesGlyphs) {
    std::vector<UiQuad> quads;
    TextStyle s = Style(20);
    s.color = Color::white();
    TextLayout::Layout(*font, "m<sup>3</sup> <size=40><color=#18FF00>$</color></size>", {0, 0, 500, 100}, s,
                       quads);
    // Only m, 3 and $ give quads; the tags and the space give none.
    ASSERT_EQ(quads.size(), 3u);
    const UiQuad &m = quads[0], &three = quads[1], &dollar = quads[2];
    EXPECT_EQ(m.color, Color::white());
    EXPECT_EQ(dollar.color, Color::FromHex(0x18FF00));
    // The superscript is smaller and its bottom is above the baseline glyph's bottom.
    EXPECT_LT(three.corners[2].y - three.corners[0].y, 20);
    EXPECT_GT(three.corners[0].y, m.corners[0].y + 3);
    // The big glyph comes from a larger atlas.
    EXPECT_NE(dollar.texture, m.texture);
    // Corner 0 is at the bottom and corner 2 at the top, so the difference is the glyph's height.
    // The tag asks for 40 against the style's 20.
    EXPECT_GT(dollar.corners[2].y - dollar.corners[0].y, 25);
}

}  // namespace
}  // namespace loam
