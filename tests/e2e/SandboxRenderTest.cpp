// The sandbox drawn offscreen through --screenshot, checked by pixels: sky at the top, terrain
// below, the panel's colour inside its rectangle, text inside the title label.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Bitmap.h"
#include "engine/ui/RectTransform.h"
#include "tests/e2e/SandboxFixture.h"

namespace loam {
namespace {

class SandboxRender : public test::SandboxFixture {
protected:
    // Pixel at screen (x, y), origin bottom-left.
    Rgba8 At(int x, int y) const { return img.at(x, img.height() - 1 - y); }
    Rect ScreenRect(const char* object) {
        GameObject* go = session->engine().scene().Find(object);
        EXPECT_NE(go, nullptr) << object;
        return go ? RectTransform::Of(*go)->screenRect() : Rect{};
    }
    Bitmap img;
};

TEST_F(SandboxRender, SkyAboveTerrainBelowPanelAndTextWhereTheUiSaysTheyAre) {
    app::LaunchOptions o = Options();
    o.frames = 3;
    o.screenshotPath = (dir / "sandbox.png").string();
    ASSERT_EQ(Start(o), 0);
    ASSERT_EQ(session->Run(), 0);
    std::string error;
    img = Bitmap::LoadPng(o.screenshotPath, &error);
    ASSERT_EQ(img.width(), test::kSandboxW) << error;
    ASSERT_EQ(img.height(), test::kSandboxH);

    // Sky: the top rows right of the panel are blue, brighter towards the horizon.
    for (int x : {300, 450, 630}) {
        Rgba8 top = At(x, test::kSandboxH - 2);
        EXPECT_GT(top.b, top.r + 40) << x;
        EXPECT_GT(top.b, 150) << x;
    }
    EXPECT_GT(At(450, 240).r, At(450, 355).r);  // the gradient lightens down to the horizon

    // Terrain: the bottom rows right of the joystick are ground, never sky; mostly soil (red over
    // blue), with the painted veins of the other layers.
    int soil = 0, sky = 0, samples = 0;
    for (int x = 200; x < test::kSandboxW; x += 20)
        for (int y = 4; y < 60; y += 14) {
            Rgba8 c = At(x, y);
            ++samples;
            soil += c.r > c.b + 30 && c.r > 70;
            sky += c.b > c.r + 20;
        }
    EXPECT_EQ(sky, 0);
    EXPECT_GT(soil, samples / 2);

    // The panel: its colour (0.09, 0.11, 0.15 at 92 %) where no widget lies on it, right of the
    // mode button.
    Rect panel = ScreenRect("Panel");
    Rect button = ScreenRect("ModeButton");
    ASSERT_GT(panel.width, 100);
    const int px =
        static_cast<int>(button.x + button.width + (panel.x + panel.width - button.x - button.width) / 2);
    const int py = static_cast<int>(button.center().y);
    ASSERT_FALSE(button.width == 0);
    for (int dy : {-5, 0, 5}) {
        Rgba8 c = At(px, py + dy);
        EXPECT_NEAR(c.r, 23, 16) << dy;
        EXPECT_NEAR(c.g, 28, 16) << dy;
        EXPECT_NEAR(c.b, 38, 16) << dy;
    }
    // Outside the panel, to its right at the same height: the world, not the panel.
    Rgba8 outside = At(static_cast<int>(panel.x + panel.width + 20), py);
    EXPECT_GT(outside.r + outside.g + outside.b, 3 * 60);

    // Text: white glyph pixels inside the title's label, on the panel's colour between them.
    Rect title = ScreenRect("Title");
    int white = 0, dark = 0;
    for (int y = static_cast<int>(title.y); y < static_cast<int>(title.y + title.height); ++y)
        for (int x = static_cast<int>(title.x); x < static_cast<int>(title.x + title.width); ++x) {
            Rgba8 c = At(x, y);
            white += c.r > 200 && c.g > 200 && c.b > 200;
            dark += c.r < 50 && c.g < 50 && c.b < 60;
        }
    EXPECT_GT(white, 100);
    EXPECT_GT(dark, white);
    // The mode button is blue with its white label inside.
    Rgba8 buttonEdge = At(static_cast<int>(button.x + 6), static_cast<int>(button.center().y));
    EXPECT_GT(buttonEdge.b, buttonEdge.r + 80);
}

}  // namespace
}  // namespace loam
