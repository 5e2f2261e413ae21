// The render phase over a scene of components, drawn offscreen.
#include "engine/render/RenderSystem.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "tests/support/EngineTest.h"

namespace loam {
namespace {

constexpr int kW = 160, kH = 120;

// Tests build a scene from components, call scene().Begin() and then take pictures with Frame.
// Drawing thus goes through the engine's own render phase rather than through a draw list filled
// by hand.
class RenderSystemTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string error;
        auto r = Renderer::CreateOffscreen(kW, kH, &error);
        ASSERT_TRUE(r) << error;
        // The render system takes over the renderer. rs is only a borrowed pointer into the engine
        // and is valid no longer than the engine is.
        rs = &engine->AddSubsystem<RenderSystem>(std::move(r));
        // Fog off and a surface far below the scene keep both from tinting the picture, so unlit
        // colours can be compared exactly.
        rs->environment.fog = false;
        rs->environment.surfaceHeight = -100;
    }
    Camera* AddCamera(const char* tag = "MainCamera", Color background = Color::blue()) {
        GameObject* go = scene().CreateObject("camera");
        go->tag = tag;
        // Without a rotation the camera looks along +Z, so an object at the origin appears in the
        // middle of the picture.
        go->transform().SetPosition({0, 0, -5});
        auto* c = go->AddComponent<Camera>();
        c->drawSky = false;
        c->clearColor = background;
        return c;
    }
    MeshRenderer* AddBox(Color colour, Vector3 at = {}) {
        GameObject* go = scene().CreateObject("box");
        go->transform().SetPosition(at);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = box;
        r->materials = {Material::Make(colour, ShaderKind::Unlit)};
        return r;
    }
    Bitmap Frame() {
        // The step has to come first: it draws the frame that ReadPixels then fetches.
        Step();
        Bitmap img;
        EXPECT_TRUE(rs->renderer().ReadPixels(img));
        return img;
    }
    // Bitmap rows count from the top while the tests count y from the bottom, so y 0 reads row
    // 119.
    static Rgba8 At(const Bitmap& img, int x, int y) { return img.at(x, img.height() - 1 - y); }
    RenderSystem* rs = nullptr;
    // One mesh shared by all boxes of a test. It reaches from -1 to 1 on each axis, so the face
    // towards the camera lies at z = -1.
    std::shared_ptr<Mesh> box = MeshBuilder::Box({2, 2, 2});
};

TEST_F(RenderSystemTest, MainCameraIsTheTaggedOneAndDisabledRenderersAreNotDrawn) {
    // The red camera is created first and is enabled too, so a system that simply took the first
    // camera would paint the corner red.
    AddCamera("Untagged", Color::red());
    Camera* main = AddCamera("MainCamera", Color::blue());
    MeshRenderer* white = AddBox(Color::white());
    scene().Begin();
    EXPECT_EQ(Camera::main(), main);
    Bitmap img = Frame();
    EXPECT_EQ(At(img, 2, 2), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(At(img, kW / 2, kH / 2), (Rgba8{255, 255, 255, 255}));
    white->SetEnabled(false);
    img = Frame();
    EXPECT_EQ(At(img, kW / 2, kH / 2), (Rgba8{0, 0, 255, 255}));
    // The component is enabled again before its object is deactivated, so the next frame tests the
    // inactive object alone.
    white->SetEnabled(true);
    white->gameObject().SetActive(false);
    img = Frame();
    EXPECT_EQ(At(img, kW / 2, kH / 2), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(Screen::width(), kW);
}

TEST_F(RenderSystemTest, ReplacingAMaterialSlotShowsAtTheNextFrame) {
    AddCamera();
    MeshRenderer* r = AddBox(Color::white());
    scene().Begin();
    // A frame is drawn with the old material first, so that anything kept from that frame would
    // show up as a white box later.
    Frame();
    auto list = r->materials;
    list[0] = Material::Make(Color::green(), ShaderKind::Unlit);
    r->materials = list;
    EXPECT_EQ(At(Frame(), kW / 2, kH / 2), (Rgba8{0, 255, 0, 255}));
}

TEST_F(RenderSystemTest, DirectionalLightIsTheSun) {
    AddCamera();
    MeshRenderer* r = AddBox(Color::white());
    // AddBox gives an unlit material, which would look the same under any light. This one uses the
    // default shader so that the sun can matter.
    r->materials = {Material::Make(Color::white())};
    GameObject* sun = scene().CreateObject("sun");
    auto* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    light->intensity = 1;
    sun->transform().SetRotation(Quaternion::LookRotation({0, 0, 1}));  // onto the face we see
    scene().Begin();
    int lit = At(Frame(), kW / 2, kH / 2).r;
    // The light now travels towards the camera and reaches the visible face from behind. The
    // comparison asks for a clear difference instead of black, which leaves room for ambient
    // light.
    sun->transform().SetRotation(Quaternion::LookRotation({0, 0, -1}));
    int shadow = At(Frame(), kW / 2, kH / 2).r;
    EXPECT_GT(lit, shadow + 60);
}

TEST_F(RenderSystemTest, OutlineComponentRingsItsObjectWhileEnabled) {
    AddCamera();
    MeshRenderer* r = AddBox(Color::white());
    auto* outline = r->gameObject().AddComponent<Outline>();
    outline->color = Color::red();
    outline->SetEnabled(false);
    scene().Begin();
    // Projects the middle of the box's right front edge to the screen and goes two pixels further
    // right. That column is background without the outline and lies within the ring when it is on.
    int x = static_cast<int>(ViewOf(*Camera::main(), kW, kH).WorldToScreen({1, 0, -1}).x) + 2;
    EXPECT_EQ(At(Frame(), x, kH / 2), (Rgba8{0, 0, 255, 255}));
    outline->SetEnabled(true);
    EXPECT_EQ(At(Frame(), x, kH / 2), (Rgba8{255, 0, 0, 255}));
}

TEST_F(RenderSystemTest, DrawSourcesAndImmediateLabelsDrawOverTheWorld) {
    AddCamera();
    AddBox(Color::white());
    // The callback adds its quad whenever a frame is built. The returned id is the handle for
    // removing it again.
    int id = rs->AddDrawSource([](DrawListBuilder& b) {
        b.ui().Add(UiQuad::FromRect({0, 0, 20, 20}, Color::green()));
    });
    scene().Begin();
    ImmediateGui::Label({10, 10, 100, 50}, "FPS: 60", 24, Color::green());
    Bitmap img = Frame();
    EXPECT_EQ(At(img, 5, 5), (Rgba8{0, 255, 0, 255}));
    // The label's rectangle is measured from the top: text pixels near the top-left corner.
    int green = 0;
    // The label covers 10 to 60 pixels from the top, which is y 60 to 110 counted from the bottom.
    // Asking for high green and low blue leaves out both the white box and the blue background.
    for (int y = kH - 60; y < kH - 10; ++y)
        for (int x = 10; x < 110; ++x)
            green += At(img, x, y).g > 200 && At(img, x, y).b < 100;
    EXPECT_GT(green, 30);
    // Labels last one frame; the source stays until removed.
    rs->RemoveDrawSource(id);
    img = Frame();
    EXPECT_EQ(At(img, 5, 5), (Rgba8{0, 0, 255, 255}));
    green = 0;
    for (int y = kH - 60; y < kH - 10; ++y)
        for (int x = 10; x < 110; ++x)
            green += At(img, x, y).g > 200 && At(img, x, y).b < 100;
    EXPECT_EQ(green, 0);
}

TEST_F(RenderSystemTest, ScreenshotWritesTheFrame) {
    AddCamera();
    AddBox(Color::white());
    scene().Begin();
    auto path = dataDir / "shot.png";
    // The request only notes the path. The picture is written during the following Step, so the
    // file can be loaded only after that.
    rs->RequestScreenshot(path);
    Step();
    Bitmap shot = Bitmap::LoadPng(path);
    ASSERT_EQ(shot.width(), kW);
    EXPECT_EQ(shot.at(kW / 2, kH / 2), (Rgba8{255, 255, 255, 255}));
    EXPECT_TRUE(Log::Contains("Screenshot written to " + path.string(), LogLevel::Info));
}

TEST_F(RenderSystemTest, CanvasWidgetsAreDrawnWithTheirColoursTextAndMasks) {
    Screen::SetSize(kW, kH);  // the canvas is 1080 reference units high: 1 px = 9 units
    AddCamera();
    AddBox(Color::white());
    GameObject* root = scene().CreateObject("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<RectTransform>();
    // Positions are offsets from the parent's centre. -270 / 9 = -30 puts the panel's centre at x
    // 50, and 540 / 9 = 60 makes it 60 pixels wide and high.
    RectTransform* panel = CreateUIObject(scene(), "Panel", &root->transform(), {-270, 0}, {540, 540});
    panel->gameObject().AddComponent<Image>()->color = Color::FromHex(0x204080);
    // 90 units lift the label 10 pixels above the panel's centre, to y 70, so its centred text
    // should stay in the upper half.
    RectTransform* label = CreateUIObject(scene(), "Label", &panel->transform(), {0, 90}, {450, 200});
    auto* text = label->gameObject().AddComponent<Text>();
    text->text = "Gold";
    text->fontSize = 160;
    text->color = Color::white();
    text->alignment = TextAnchor::MiddleCenter;
    // A masked strip on the right: its child is twice as wide as the mask.
    RectTransform* window = CreateUIObject(scene(), "Window", &root->transform(), {450, 0}, {180, 540});
    window->gameObject().AddComponent<Image>();
    window->gameObject().AddComponent<Mask>()->showMaskGraphic = false;
    RectTransform* inner = CreateUIObject(scene(), "Inner", &window->transform(), {0, 0}, {360, 360});
    inner->gameObject().AddComponent<Image>()->color = Color::red();
    scene().Begin();
    Bitmap img = Frame();
    // The panel spans x 20..80, y 30..90 on screen; the label lies in its upper part.
    Rgba8 panelColour = Rgba8::From(Color::FromHex(0x204080));
    EXPECT_EQ(At(img, 22, 32), panelColour);
    EXPECT_EQ(At(img, 78, 32), panelColour);
    // The panel's red is 0x20, or 32, so a red above 200 inside it can only be text.
    int upper = 0, lower = 0;
    for (int y = 30; y < 90; ++y)
        for (int x = 20; x < 80; ++x)
            (y >= 60 ? upper : lower) += At(img, x, y).r > 200;
    EXPECT_GT(upper, 30);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(At(img, 10, 60), (Rgba8{0, 0, 255, 255}));  // outside the panel: background
    // The mask (x 120..140) clips its red child (x 110..150) and draws nothing itself.
    EXPECT_EQ(At(img, 130, 60), (Rgba8{255, 0, 0, 255}));
    // Both probes lie within the child's rectangle but outside the mask, so red here would mean
    // that clipping failed.
    EXPECT_EQ(At(img, 115, 60), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(At(img, 145, 60), (Rgba8{0, 0, 255, 255}));
}

TEST_F(RenderSystemTest, TextIsLaidOutWithTheDrawnFontWhileDrawing) {
    // While a render system exists, layout measures with the font that is drawn, so line breaks
    // and positions agree with the glyphs on screen.
    EXPECT_NE(FontMetrics::For("").LineHeight(36), FixedFontMetrics().LineHeight(36));
    EXPECT_FLOAT_EQ(FontMetrics::For("").Advance('W', 36, false), Font::Default()->Advance('W', 36));
    // Destroying the engine takes the render system with it, and text measurement has to fall back
    // to the fixed metrics. rs dangles from here on.
    engine.reset();
    EXPECT_FLOAT_EQ(FontMetrics::For("").LineHeight(36), FixedFontMetrics().LineHeight(36));
}

// A renderer that draws but hands no picture back (as a real one does for a frame too large to
// read), or one that hands a small picture back.
class PictureRenderer : public Renderer {
public:
    explicit PictureRenderer(bool readable) : readable_(readable) {}
    void Render(const FrameDrawList&) override {}
    bool ReadPixels(Bitmap& out) override {
        // The small picture is enough to get past reading back, so that the second case fails at
        // writing the file.
        if (readable_) out = Bitmap(4, 4);
        return readable_;
    }
    void Resize(int, int) override {}
    // Width and height appear in the expected message as 16384x16384, so a change here has to be
    // made there as well.
    int width() const override { return 16384; }
    int height() const override { return 16384; }
    // Claims to draw pixels so that a screenshot request gets as far as ReadPixels instead of
    // being turned down as a headless run.
    bool drawsPixels() const override { return true; }

private:
    bool readable_;
};

// Each way a screenshot fails is told apart, logged and handed to the caller.
using ScreenshotFailures = test::EngineTest;

TEST_F(ScreenshotFailures, SayWhatFailed) {
    struct Case {
        bool readable;
        std::filesystem::path path;
        std::string reason;
    };
    const Case cases[] = {
        {false, dataDir / "big.png",
         "the renderer cannot read back a picture of 16384x16384 pixels (too large for it)"},
        {true, dataDir / "no-such-folder" / "x.png", "cannot write the file"},
    };
    for (const Case& c : cases) {
        // Each case starts an engine of its own because the renderer is fixed when the render
        // system is added. The reference rs belongs to that engine and is taken anew every time.
        StartEngine();
        auto& rs = engine->AddSubsystem<RenderSystem>(std::make_unique<PictureRenderer>(c.readable));
        scene().Begin();
        rs.RequestScreenshot(c.path);
        Step();
        // Taking the failures also empties the list, which the second call at the end of the loop
        // confirms.
        auto failures = rs.TakeScreenshotFailures();
        ASSERT_EQ(failures.size(), 1u) << c.reason;
        EXPECT_EQ(failures[0].path, c.path);
        EXPECT_EQ(failures[0].reason, c.reason);
        EXPECT_TRUE(Log::Contains("Screenshot " + c.path.string() + ": " + c.reason, LogLevel::Error));
        EXPECT_TRUE(rs.TakeScreenshotFailures().empty()) << "handed over once";
    }
}

class NullRenderSystemTest : public test::EngineTest {};

TEST_F(NullRenderSystemTest, HeadlessBuildsNothingAndCannotTakeScreenshots) {
    auto& rs = engine->AddSubsystem<RenderSystem>(Renderer::CreateNull());
    GameObject* go = scene().CreateObject("camera");
    // This camera keeps its default sky, which later accounts for the single draw call.
    go->AddComponent<Camera>();
    scene().Begin();
    Step();
    EXPECT_EQ(rs.frame().counts.drawCalls, 0);
    EXPECT_FALSE(rs.SaveScreenshot(dataDir / "x.png"));
    EXPECT_TRUE(Log::Contains("Screenshot " + (dataDir / "x.png").string() +
                                  ": headless runs draw nothing; render offscreen to take screenshots",
                              LogLevel::Error));
    EXPECT_FALSE(std::filesystem::exists(dataDir / "x.png"));
    // Makes the system build its draw list although the null renderer paints nothing, so draw
    // calls can be counted in a headless run.
    rs.buildWithoutPixels = true;
    Step();
    EXPECT_EQ(rs.frame().counts.drawCalls, 1);  // the sky
    EXPECT_EQ(rs.renderer().stats().drawCalls, 1);
}

}  // namespace
}  // namespace loam
