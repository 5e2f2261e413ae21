// The root canvas's size on screens of both orientations.
#include "tests/engine/ui/UiFixture.h"

namespace loam::test {
namespace {

struct ScreenCase {
    // Becomes the suffix of the test's name, so it has to be unique and made of letters, digits or
    // underscores only.
    const char* name;
    int width, height;
    float scale;             // screen pixels per canvas unit
    float canvasW, canvasH;  // the canvas in reference units
};

class CanvasOrientation : public UiFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CanvasOrientation, TheShortSideKeepsTheReferenceShortSide) {
    const ScreenCase& c = GetParam();
    Start(c.width, c.height);
    RectTransform* full = CreateUIObject(scene(), "Full", root());
    // Anchored to the parent's corners with no extra size, the object takes on the canvas's own
    // size and so makes it measurable.
    full->SetAnchors({0, 0}, {1, 1});
    full->SetSizeDelta({0, 0});
    Begin();
    // The scale is the short side over 1080: 720 / 1080 = 2/3, and 1280 / (2/3) = 1920 units
    // across.
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    EXPECT_NEAR(full->rect().width, c.canvasW, 0.05f);
    EXPECT_NEAR(full->rect().height, c.canvasH, 0.05f);
    ExpectRect(full->screenRect(), 0, 0, static_cast<float>(c.width), static_cast<float>(c.height));
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasOrientation,
                         ::testing::Values(ScreenCase{"Wide2400x1080", 2400, 1080, 1.0f, 2400, 1080},
                                           ScreenCase{"Hd1280x720", 1280, 720, 2.0f / 3, 1920, 1080},
                                           ScreenCase{"Portrait720x1600", 720, 1600, 2.0f / 3, 1080, 2400},
                                           ScreenCase{"Portrait1080x2400", 1080, 2400, 1.0f, 1080, 2400}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             return std::string(info.param.name);
                         });

// Matching the width in landscape matches the (long) height in portrait.
TEST_F(UiFixture, AWidthMatchedCanvasMatchesTheHeightInPortrait) {
    Start(720, 1600);
    canvas->matchWidthOrHeight = 0;
    Begin();
    // 1600 / 1920 is 0.833. Matching the 720 side against 1080 would give 0.667, so the two rules
    // can't be confused.
    EXPECT_NEAR(canvas->scaleFactor(), 1600.0f / 1920, 1e-4f);
}

}  // namespace
}  // namespace loam::test
