// The UI pass of the offscreen renderer, checked by pixels.
#include "engine/render/Font.h"
#include "engine/render/TextGlyphs.h"
#include "tests/engine/render/RenderFixture.h"

namespace loam::testing_render {
namespace {

// Each test queues quads on the builder between Begin and Draw. Draw closes the list, renders it
// and reads the picture back, so everything has to be added before it is called.
class OffscreenUi : public RenderTest {
protected:
    static constexpr Rgba8 kPanel{255, 128, 0, 255};
    // The hex value and kPanel are the same colour written twice (FF, 80, 00 is 255, 128, 0).
    // Change them together, or every count of panel pixels drops to nothing.
    UiQuad Panel(ScreenRect r) { return UiQuad::FromRect(r, Color::FromHex(0xFF8000)); }
    // How many pixels of the rectangle have the colour.
    static int Count(const Bitmap& img, ScreenRect r, Rgba8 colour) {
        int n = 0;
        // The far edges are excluded, so the number of pixels visited equals Area: for {40, 30,
        // 50, 20} that is x 40 to 89 and y 30 to 49, 1000 pixels. Near compares red, green and
        // blue but not alpha.
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x)
                if (Near(At(img, x, y), colour, 3)) ++n;
        return n;
    }
    static int Area(ScreenRect r) { return static_cast<int>(r.width * r.height); }
};

TEST_F(OffscreenUi, PanelColourFillsExactlyItsRectangle) {
    ScreenRect r{40, 30, 50, 20};
    Begin();
    builder.ui().Add(Panel(r));
    Bitmap img = Draw();
    EXPECT_EQ(Count(img, r, kPanel), Area(r));
    // The probes sit on the first pixels past three edges: x 39 on the left, x 90 = 40 + 50 on the
    // right and y 50 = 30 + 20 above. Tolerance 0 catches even a faint blended fringe.
    EXPECT_TRUE(Near(At(img, 39, 40), ClearPixel(), 0));
    EXPECT_TRUE(Near(At(img, 90, 40), ClearPixel(), 0));
    EXPECT_TRUE(Near(At(img, 60, 50), ClearPixel(), 0));
}

TEST_F(OffscreenUi, UiIsDrawnOverTheWorld) {
    auto box = MeshBuilder::Box({4, 4, 1});
    Begin();
    // The box stands at the origin, in the middle of the view, and the panel is centred on pixel
    // (80, 60), so both compete for the same pixels.
    AddMesh(*box, Material::Make(Color::white(), ShaderKind::Unlit));
    ScreenRect r{70, 50, 20, 20};
    builder.ui().Add(Panel(r));
    Bitmap img = Draw();
    EXPECT_EQ(Count(img, r, kPanel), Area(r));
}

struct FillCase {
    const char* name;
    QuadFill method;
    // The meaning depends on the method. In the cases below, 0 is left and 1 right for Horizontal,
    // 0 is bottom and 1 top for Vertical, and for Radial360 0 starts at the bottom and 2 at the
    // top.
    int origin;
    bool clockwise;
    float amount;
    // Which quarter of the quad (left-bottom, right-bottom, right-top, left-top) is filled.
    bool filled[4];
};

class OffscreenUiFill : public OffscreenUi, public ::testing::WithParamInterface<FillCase> {};

// A radial fill sweeps around the centre of the quad. Three quarters clockwise from the bottom
// pass left-bottom, left-top and right-top, which leaves only right-bottom empty. With
// QuadFill::None the amount of 0.3 has no effect and all four quarters show.
TEST_P(OffscreenUiFill, FillAmountShowsThePartFromTheOrigin) {
    const FillCase& c = GetParam();
    ScreenRect r{40, 20, 80, 80};
    UiQuad q = Panel(r);
    q.fill = c.method;
    q.fillOrigin = c.origin;
    q.fillClockwise = c.clockwise;
    q.fillAmount = c.amount;
    Begin();
    builder.ui().Add(q);
    Bitmap img = Draw();
    // Probe the middle of each quarter, a little away from the fill edges.
    const Vector2 probes[4] = {{60, 40}, {100, 40}, {100, 80}, {60, 80}};
    // The quad spans x 40 to 120 and y 20 to 100, so its centre is (80, 60) and each probe lies 20
    // pixels from both centre lines, where the half and quarter fills end.
    for (int k = 0; k < 4; ++k) {
        Rgba8 p = At(img, static_cast<int>(probes[k].x), static_cast<int>(probes[k].y));
        EXPECT_EQ(Near(p, kPanel, 3), c.filled[k]) << c.name << " quarter " << k;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, OffscreenUiFill,
    ::testing::Values(
        FillCase{"none", QuadFill::None, 0, true, 0.3f, {true, true, true, true}},
        FillCase{"horizontalHalfFromLeft", QuadFill::Horizontal, 0, true, 0.5f, {true, false, false, true}},
        FillCase{"horizontalHalfFromRight", QuadFill::Horizontal, 1, true, 0.5f, {false, true, true, false}},
        FillCase{"verticalHalfFromBottom", QuadFill::Vertical, 0, true, 0.5f, {true, true, false, false}},
        FillCase{"verticalHalfFromTop", QuadFill::Vertical, 1, true, 0.5f, {false, false, true, true}},
        FillCase{"radialQuarterFromTopClockwise", QuadFill::Radial360, 2, true, 0.25f, {false, false, true, false}},
        FillCase{"radialQuarterFromTopCounter", QuadFill::Radial360, 2, false, 0.25f, {false, false, false, true}},
        FillCase{"radialThreeQuartersFromBottom", QuadFill::Radial360, 0, true, 0.75f, {true, false, true, true}},
        FillCase{"radialEmpty", QuadFill::Radial360, 2, true, 0.0f, {false, false, false, false}},
        FillCase{"radialFull", QuadFill::Radial360, 3, true, 1.0f, {true, true, true, true}}),
    [](const ::testing::TestParamInfo<FillCase>& i) { return std::string(i.param.name); });
// clang-format on

TEST_F(OffscreenUi, MaskClipsItsContentToTheMaskShape) {
    ScreenRect mask{50, 40, 40, 30}, content{20, 20, 120, 80};
    Begin();
    builder.ui().PushMask(UiQuad::FromRect(mask), false);
    builder.ui().Add(Panel(content));
    builder.ui().PopMask();
    Bitmap img = Draw();
    // The first count shows that the mask is filled completely, 40 x 30 = 1200 pixels. The second
    // finds the same 1200 in the whole content rectangle, so none of them can lie outside.
    EXPECT_EQ(Count(img, mask, kPanel), Area(mask));
    EXPECT_EQ(Count(img, content, kPanel), Area(mask));  // nothing outside the mask
}

TEST_F(OffscreenUi, CutOutImageLeavesAHoleWhereTheMaskIs) {
    ScreenRect hole{60, 40, 30, 30}, overlay{0, 0, kWidth, kHeight};
    Begin();
    builder.ui().PushMask(UiQuad::FromRect(hole), false);
    UiQuad q = Panel(overlay);
    // Outside reverses the test for this quad alone: it is drawn where the open mask is not. It
    // has to be added before PopMask, while there is still a mask to test against.
    q.maskTest = MaskTest::Outside;
    builder.ui().Add(q);
    builder.ui().PopMask();
    // After the mask is closed, drawing is unclipped again.
    ScreenRect after{0, 0, 10, 10};
    builder.ui().Add(UiQuad::FromRect(after, Color::white()));
    Bitmap img = Draw();
    EXPECT_EQ(Count(img, hole, ClearPixel()), Area(hole));
    // 160 x 120 = 19200 pixels, less 900 for the hole and 100 for the white square drawn later
    // over the panel, leaves 18200.
    EXPECT_EQ(Count(img, overlay, kPanel), Area(overlay) - Area(hole) - Area(after));
    EXPECT_EQ(Count(img, after, {255, 255, 255, 255}), Area(after));
}

TEST_F(OffscreenUi, NestedMasksClipToTheirIntersection) {
    ScreenRect outer{20, 20, 80, 80}, inner{60, 60, 80, 50};
    Begin();
    builder.ui().PushMask(UiQuad::FromRect(outer), false);
    builder.ui().PushMask(UiQuad::FromRect(inner), false);
    builder.ui().Add(Panel({0, 0, kWidth, kHeight}));
    // Each PushMask needs its own PopMask. The outer mask ends at x 100 and y 100 and the inner
    // one starts at 60 on both axes, so the shared part is 40 x 40.
    builder.ui().PopMask();
    builder.ui().PopMask();
    Bitmap img = Draw();
    ScreenRect both{60, 60, 40, 40};
    EXPECT_EQ(Count(img, both, kPanel), Area(both));
    EXPECT_EQ(Count(img, {0, 0, kWidth, kHeight}, kPanel), Area(both));
}

TEST_F(OffscreenUi, TextPixelsLieAlongTheirRun) {
    auto font = Font::Default();
    ASSERT_TRUE(font);
    TextGlyphs::Style style;
    style.size = 20;
    style.color = Color::white();
    Begin();
    // The returned run width sets the right end of the band below, so the check follows the font's
    // own measurements with a pixel to spare on either side.
    float width = TextGlyphs::AppendRun(*font, "Dig 42", {30, 55}, style, builder.ui());
    Bitmap img = Draw();
    // Glyphs rise from the baseline (y 55) by at most the ascent and drop by the descent.
    ScreenRect band{29, 55 - 6, width + 2, 6 + 20};
    int inside = 0, outside = 0, bright = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (Near(At(img, x, y), ClearPixel(), 8)) continue;
            (band.Contains({x + 0.5f, y + 0.5f}) ? inside : outside)++;
            // The clear colour has no red, so red in a pixel comes from the white glyph, and a
            // value above 240 means nearly full coverage.
            if (At(img, x, y).r > 240) ++bright;
        }
    EXPECT_GT(inside, 120);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(bright, 40);  // solid glyph cores, not just a grey smear
}

}  // namespace
}  // namespace loam::testing_render
