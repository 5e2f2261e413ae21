#include "engine/render/Font.h"

#include <gtest/gtest.h>

#include "engine/render/TextGlyphs.h"
#include "engine/render/TrueTypeMetrics.h"

namespace loam {
namespace {

class FontTest : public testing::Test {
protected:
    std::shared_ptr<Font> font = Font::Default();
    void SetUp() override { ASSERT_TRUE(font); }
};

TEST_F(FontTest, AtlasHasGlyphPixelsAndMetrics) {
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
    int yTop = static_cast<int>((1 - g.uv.v1) * img.height()),
        yBottom = static_cast<int>((1 - g.uv.v0) * img.height());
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

TEST_F(FontTest, MetricsAgreeWithTheAtlasesAndScaleWithSize) {
    for (int size : {12, 24, 36}) {
        const FontAtlas& a = font->Atlas(size);
        for (char32_t c : {U'a', U'W', U' ', U'é'})
            EXPECT_NEAR(font->Advance(c, static_cast<float>(size)), a.Find(c).advance, 0.01f);
        EXPECT_NEAR(font->Ascent(static_cast<float>(size)), a.ascent, 0.01f);
        EXPECT_NEAR(font->LineHeight(static_cast<float>(size)), a.lineHeight(), 0.01f);
    }
    // Sizes are em heights: a line is a little more than the size.
    EXPECT_GT(font->LineHeight(100), 100);
    EXPECT_LT(font->LineHeight(100), 130);
    EXPECT_NEAR(font->Advance('m', 50), 2 * font->Advance('m', 25), 1e-3f);
    EXPECT_GT(font->Advance('m', 30, true), font->Advance('m', 30));
    TrueTypeMetrics m(font);
    EXPECT_EQ(m.Advance('k', 30, true), font->Advance('k', 30, true));
    EXPECT_EQ(m.LineHeight(30), font->LineHeight(30));
}

TEST_F(FontTest, RunAdvancesAsTheMetricsSayAndSitsOnItsBaseline) {
    UiDrawList list;
    TextGlyphs::Style st;
    st.size = 30;
    st.color = Color::red();
    float advance = TextGlyphs::AppendRun(*font, "Ore 7", {100, 200.4f}, st, list);
    float expected = 0;
    for (char c : std::string("Ore 7"))
        expected += font->Advance(static_cast<unsigned char>(c), 30);
    EXPECT_NEAR(advance, expected, 1e-3f);
    ASSERT_EQ(list.commands().size(), 4u);  // the space has no quad
    for (const auto& cmd : list.commands()) {
        EXPECT_EQ(cmd.quad.color, Color::red());
        EXPECT_TRUE(cmd.quad.texture->alphaOnly());
        EXPECT_GE(cmd.quad.corners[0].x, 99.0f);
        EXPECT_LE(cmd.quad.corners[2].x, 100 + expected + 2);
    }
    // 'O' sits on the snapped baseline (y 200) and rises about the cap height.
    const UiQuad& o = list.commands()[0].quad;
    EXPECT_NEAR(o.corners[0].y, 200, 1.5f);
    EXPECT_GT(o.corners[2].y, 218);
    // The second glyph starts one advance of 'O' further.
    EXPECT_NEAR(list.commands()[1].quad.corners[0].x - o.corners[0].x,
                font->Advance('O', 30) + (font->Atlas(30).Find('r').x0 - font->Atlas(30).Find('O').x0), 1.0f);
}

TEST_F(FontTest, ItalicSlantsAndBadBytesAreSkipped) {
    UiDrawList upright, slanted;
    TextGlyphs::Style st;
    st.size = 40;
    TextGlyphs::AppendRun(*font, "l", {0, 0}, st, upright);
    st.italic = true;
    TextGlyphs::AppendRun(*font, "l", {0, 0}, st, slanted);
    const UiQuad &u = upright.commands()[0].quad, &s = slanted.commands()[0].quad;
    float height = u.corners[3].y;
    EXPECT_NEAR(s.corners[3].x - u.corners[3].x, height * 0.2f, 0.01f);  // top moves right
    EXPECT_NEAR(s.corners[0].x, u.corners[0].x, 0.5f);                   // baseline stays
    UiDrawList bad;
    st.italic = false;
    TextGlyphs::AppendRun(*font,
                          "a\xFF"
                          "b\n",
                          {0, 0}, st, bad);
    EXPECT_EQ(bad.commands().size(), 3u);  // a, the replacement mark (shown as '?'), b
    size_t i = 1;
    EXPECT_EQ(TextGlyphs::NextCodepoint("a\xE2\x82\xAC", i), U'€');
    EXPECT_EQ(i, 4u);
}

}  // namespace
}  // namespace loam
