/*
 * Checks the small helpers of the interface: the pulsing button, the cut-out mask, the background
 * that fits its text, the click sound for buttons and the frame counter. Each test builds its
 * objects under a canvas where it needs one, sets the component's fields, and then calls Begin,
 * since the helpers take up their work from there. After that it steps frames of 1/60 s or presses
 * buttons and reads the result from transforms, the UI draw list, listener counts or label texts.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIObject.h"
#include "game/ui/AutoResizeImage.h"
#include "game/ui/ButtonClickSoundAdder.h"
#include "game/ui/FPSCounter.h"
#include "game/ui/OneShotSoundPlayer.h"
#include "game/ui/UIButtonPulse.h"
#include "game/ui/UICutOutMask.h"
#include "tests/support/EngineTest.h"

namespace loam::game {
namespace {

class InterfaceAidsTest : public loam::test::EngineTest {
protected:
    Transform* MakeCanvas(const char* name, Transform* parent = nullptr) {
        Canvas* canvas = CreateCanvas(scene(), name, parent);
        // A nested canvas gets a size of its own here; a root canvas is left as CreateCanvas makes
        // it.
        if (parent) canvas->rectTransform().SetSizeDelta({800, 600});
        return &canvas->transform();
    }
    // The parent may be null, which gives a button under no canvas.
    Button* MakeButton(const char* name, Transform* parent) {
        auto* rect = CreateUIObject(scene(), name, parent);
        rect->gameObject().AddComponent<Image>();
        return rect->gameObject().AddComponent<Button>();
    }
};

TEST_F(InterfaceAidsTest, APulsingButtonGrowsToPulseScaleAndBackForever) {
    Transform* canvas = MakeCanvas("Canvas");
    Button* button = MakeButton("PulsingButton", canvas);
    // A starting scale other than 1 shows that the pulse works from the button's own scale: the
    // expected peak of 2.4 is 1.2 × 2, and the low point is 2 again, not 1.
    button->transform().SetLocalScale({2, 2, 2});
    auto* pulse = button->gameObject().AddComponent<UIButtonPulse>();
    scene().Begin();
    EXPECT_EQ(pulse->originalScale, (Vector3{2, 2, 2}));
    struct Sample {
        int frames;  // since the start, 1/60 s each
        float scale;
    };
    // InOutSine: halfway through a half-second leg the scale is halfway.
    const Sample samples[] = {{15, 2.2f}, {30, 2.4f},  {45, 2.2f}, {60, 2.0f},
                              {90, 2.4f}, {600, 2.0f}, {630, 2.4f}};
    int stepped = 0;
    for (const auto& s : samples) {
        // The samples count frames from the start, so only the difference is stepped: 15 four
        // times, then 30, 510 and 30. A full pulse takes 60 frames, so frame 600 is at the low
        // point after ten pulses and frame 630 at the peak.
        Step(s.frames - stepped);
        stepped = s.frames;
        EXPECT_NEAR(button->transform().localScale().x, s.scale, 2e-3f) << "frame " << s.frames;
        EXPECT_NEAR(button->transform().localScale().y, s.scale, 2e-3f) << "frame " << s.frames;
    }
}

TEST_F(InterfaceAidsTest, TheCutOutImageDrawsOnlyOutsideItsMask) {
    Transform* canvas = MakeCanvas("Canvas");
    auto* holeRect = CreateUIObject(scene(), "HighlightHole", canvas, {}, {200, 200});
    holeRect->gameObject().AddComponent<Image>();
    holeRect->gameObject().AddComponent<Mask>()->showMaskGraphic = false;
    // The overlay is a child of the mask and far larger than the 200 × 200 hole. An ordinary child
    // would be drawn inside the hole only; the cut-out turns the stencil comparison round, so it
    // covers everything else.
    auto* overlay = CreateUIObject(scene(), "DarkOverlay", &holeRect->transform(), {}, {1920, 1080});
    overlay->gameObject().AddComponent<UICutOutMask>()->color = Color{0, 0, 0, 0.6f};
    // An ordinary image under the same mask, for comparison: it must keep the usual Equal test, so
    // the inversion stays with the overlay and does not spread to the mask's other children.
    auto* plain = CreateUIObject(scene(), "PlainImage", &holeRect->transform());
    plain->gameObject().AddComponent<Image>();
    scene().Begin();
    // The checks in the loop run only for items that are found, so the flags make the test fail
    // when either object is absent from the draw list.
    bool overlaySeen = false, plainSeen = false;
    for (const auto& item : BuildUIDrawList()) {
        if (item.objectName == "DarkOverlay") {
            overlaySeen = true;
            EXPECT_EQ(item.stencilCompare, StencilCompare::NotEqual);
            EXPECT_EQ(item.stencilRef, 1);
        }
        if (item.objectName == "PlainImage") {
            plainSeen = true;
            EXPECT_EQ(item.stencilCompare, StencilCompare::Equal);
        }
    }
    EXPECT_TRUE(overlaySeen);
    EXPECT_TRUE(plainSeen);
}

TEST_F(InterfaceAidsTest, TheBackgroundFitsItsTextPlusThePadding) {
    Transform* canvas = MakeCanvas("Canvas");
    auto* bg = CreateUIObject(scene(), "HintBackground", canvas, {}, {10, 10});
    auto* image = bg->gameObject().AddComponent<Image>();
    auto* label = CreateUIObject(scene(), "HintText", &bg->transform(), {}, {400, 100})
                      ->gameObject()
                      .AddComponent<Text>();
    label->text = "Tap anywhere to continue";
    auto* fit = bg->gameObject().AddComponent<AutoResizeImage>();
    fit->textLabel = label;
    fit->backgroundImage = image;
    fit->padding = {40, 20};
    scene().Begin();
    Step();
    // Kept as a value, because the label's preferred size changes with the shorter text below and
    // the later checks compare against this first one.
    const Vector2 preferred = label->preferredSize();
    ASSERT_GT(preferred.x, 0);
    EXPECT_EQ(bg->sizeDelta(), (preferred + Vector2{40, 20}));
    label->text = "Tap";
    Step();
    EXPECT_EQ(bg->sizeDelta(), (label->preferredSize() + Vector2{40, 20}));
    // The fit works in both directions: a shorter text makes the background narrower again.
    EXPECT_LT(bg->sizeDelta().x, preferred.x + 40);
    fit->textLabel = nullptr;  // not set: the background keeps its size
    label->text = "A much longer text than before";
    Step();
    // The new text is longer than the first one, so a background that still followed it would be
    // wider than this bound.
    EXPECT_LT(bg->sizeDelta().x, preferred.x + 40);
}

// Both a component and a sound player, so the adder can take it as its audio source. It plays
// nothing and keeps the clip names in the order of the calls.
class RecordingSoundPlayer : public Component, public OneShotSoundPlayer {
    LOAM_COMPONENT(RecordingSoundPlayer)
public:
    void PlayOneShot(const std::string& clip) override { plays.push_back(clip); }
    std::vector<std::string> plays;
};

TEST_F(InterfaceAidsTest, EveryButtonUnderEveryCanvasGetsTheClickSound) {
    Transform* hud = MakeCanvas("HudCanvas");
    Button* play = MakeButton("PlayButton", hud);
    Button* hidden = MakeButton("HiddenButton", hud);
    // Switched off before Begin, as is the closed canvas below: buttons that are not visible at
    // the start still have to get their sound, for when they are shown later.
    hidden->gameObject().SetActive(false);
    Transform* nested = MakeCanvas("NestedCanvas", hud);
    Button* inner = MakeButton("InnerButton", nested);
    Transform* closed = MakeCanvas("ClosedCanvas");
    Button* closedButton = MakeButton("ClosedCanvasButton", closed);
    closed->gameObject().SetActive(false);
    Button* loose = MakeButton("LooseButton", nullptr);  // under no canvas
    GameObject* audio = scene().CreateObject("UIAudio");
    auto* player = audio->AddComponent<RecordingSoundPlayer>();
    auto* adder = audio->AddComponent<ButtonClickSoundAdder>();
    adder->clickSound = "click";
    adder->audioSource = player;
    scene().Begin();

    play->Press();
    EXPECT_EQ(player->plays, (std::vector<std::string>{"click"}));
    inner->Press();  // found under both canvases: two listeners
    // One play from the first button and two from the nested one make 3.
    EXPECT_EQ(player->plays.size(), 3u);
    // The buttons that are switched off are checked by their listener count instead of a press.
    EXPECT_EQ(hidden->onClick.count(), 1u);
    EXPECT_EQ(closedButton->onClick.count(), 1u);
    EXPECT_EQ(inner->onClick.count(), 2u);
    loose->Press();
    EXPECT_EQ(loose->onClick.count(), 0u);
    EXPECT_EQ(player->plays.size(), 3u);
}

TEST_F(InterfaceAidsTest, WithoutClipOrSourceNothingIsAdded) {
    for (int missing = 0; missing < 2; ++missing) {
        // Each round starts the engine again and builds its own objects. One of the two settings
        // is absent in each, and either one alone has to be enough for the error and for no
        // listener at all.
        StartEngine();
        Transform* hud = MakeCanvas("HudCanvas");
        Button* play = MakeButton("PlayButton", hud);
        GameObject* audio = scene().CreateObject("UIAudio");
        auto* player = audio->AddComponent<RecordingSoundPlayer>();
        auto* adder = audio->AddComponent<ButtonClickSoundAdder>();
        adder->clickSound = missing == 0 ? "" : "click";
        adder->audioSource = missing == 0 ? static_cast<Component*>(player) : nullptr;
        scene().Begin();
        EXPECT_TRUE(Log::Contains("ClickSound or AudioSource not assigned!", LogLevel::Error));
        EXPECT_EQ(play->onClick.count(), 0u);
    }
}

TEST_F(InterfaceAidsTest, TheFrameRateIsSmoothedAndRoundedUp) {
    GameObject* display = scene().CreateObject("FPSCounter");
    auto* label = display->AddComponent<Text>();
    auto* counter = display->AddComponent<FPSCounter>();
    counter->fpsCounterText = label;
    scene().Begin();
    // Called by hand before the first frame: with a smoothed time of zero the rate has to read 0
    // instead of coming from a division by zero.
    counter->Update();  // no time has passed yet
    EXPECT_EQ(counter->fps, 0);
    EXPECT_EQ(label->text, "0");
    Step();  // a tenth of the way to 1/60 s
    EXPECT_FLOAT_EQ(counter->deltaTime, Time::unscaledDeltaTime() * 0.1f);
    // The smoothed time starts at 0 and moves a tenth of the way, to 1/600 s, so the first reading
    // is 600 and falls toward the true rate from there.
    EXPECT_EQ(counter->fps, 600);
    EXPECT_EQ(label->text, "600");
    Time::SetTimeScale(0);  // unscaled time: a paused game still counts frames
    // After 300 more frames the start value has faded out (0.9 to the power of 300 is practically
    // nothing), which leaves 1/60 s.
    Step(300);
    EXPECT_EQ(counter->fps, 60);
    EXPECT_EQ(label->text, "60");
    const FPSCounter::Label gui = counter->label();
    EXPECT_EQ(gui.text, "FPS: 60");
    EXPECT_EQ(gui.rect.x, 10);
    EXPECT_EQ(gui.rect.y, 10);
    EXPECT_EQ(gui.rect.width, 100);
    EXPECT_EQ(gui.rect.height, 50);
    EXPECT_EQ(gui.fontSize, 24);
    EXPECT_EQ(gui.color, (Color{0, 1, 0, 1}));
}

}  // namespace
}  // namespace loam::game
