// Script playback against a small interface: what each command feeds, in which frames, and the
// errors that stop a run.
#include "app/ScriptPlayer.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIObject.h"
#include "tests/support/CaseName.h"
#include "tests/support/EngineTest.h"

namespace loam::app {
namespace {

// The widget positions below are offsets from the canvas centre, which is pixel (960, 540), with y
// upwards. After a run the player stays in `player`, so a test can still ask for its end state and
// error.
class ScriptPlayerTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* root = scene().CreateObject("Canvas");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        Transform* r = &root->transform();
        // Covers x 860 to 1060 and y 490 to 590 in pixels; the taps by point rely on these edges.
        go = Widget<Button>("Go", r, {0, 0}, {200, 100});
        go->onClick.Subscribe([this] { ++clicks; });
        GameObject* hidden = &Widget<Button>("Hidden", r, {300, 0}, {100, 100})->gameObject();
        // It exists but is inactive, so naming it gives the "is hidden" error and not the "no
        // widget" one.
        hidden->SetActive(false);
        RectTransform* ring = Element("Stick", r, {-600, -300}, {300, 300});
        stick = ring->gameObject().AddComponent<Joystick>();
        stick->background = ring;
        stick->handle = Element("Knob", &ring->transform(), {0, 0}, {100, 100});
        RectTransform* track = Element("Level", r, {0, 300}, {400, 20});
        RectTransform* fill = Element("LevelFill", &track->transform(), {0, 0}, {0, 0});
        fill->SetAnchors({0, 0}, {1, 1});
        level = track->gameObject().AddComponent<Slider>();
        level->fillRect = fill;
        // Comes last, so the joystick and the slider already hold their references when the scene
        // begins.
        scene().Begin();
    }
    RectTransform* Element(const char* name, Transform* parent, Vector2 at, Vector2 size) {
        RectTransform* rt = CreateUIObject(scene(), name, parent, at, size);
        rt->gameObject().AddComponent<Image>();
        return rt;
    }
    template <typename T>
    T* Widget(const char* name, Transform* parent, Vector2 at, Vector2 size) {
        return Element(name, parent, at, size)->gameObject().AddComponent<T>();
    }
    // Plays the script to its end; the frames it ran. `perFrame` runs after each frame.
    template <typename Fn>
    int Play(const std::string& text, Fn perFrame, int limit = 1000) {
        ScriptParseResult parsed = ParseScript(text);
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        player.emplace(std::move(parsed.commands));
        // Has to pass for the error cases too: a missing widget or a release without a press is
        // found only when its command is reached.
        EXPECT_EQ(player->Check(), "");
        int frames = 0;
        // Advance() feeds the input and Step() then runs the frame that sees it, so the order
        // matters. The call that ends the loop has no frame and is not counted: `tap Go` answers
        // Playing twice and then stops, which gives 2. The limit keeps a script that never ends
        // from hanging the test.
        while (frames < limit && player->Advance() == ScriptPlayer::State::Playing) {
            Step();
            ++frames;
            perFrame(frames);
        }
        return frames;
    }
    int Play(const std::string& text) {
        return Play(text, [](int) {});
    }

    Button* go = nullptr;
    Joystick* stick = nullptr;
    Slider* level = nullptr;
    int clicks = 0;
    std::optional<ScriptPlayer> player;
};

struct FramesCase {
    const char* script;
    int frames;
};
// Scripts print on one line in test names.
std::string OneLine(const char* script) {
    std::string s = script;
    for (char& c : s)
        if (c == '\n') c = ';';
    return s.empty() ? "(empty)" : s;
}
// GoogleTest finds this overload through the namespace of its argument, so it has to stay in the
// same namespace as the struct.
void PrintTo(const FramesCase& c, std::ostream* os) {
    *os << OneLine(c.script);
}
class ScriptFrames : public ScriptPlayerTest, public ::testing::WithParamInterface<FramesCase> {};

TEST_P(ScriptFrames, EachCommandTakesItsFrames) {
    EXPECT_EQ(Play(GetParam().script), GetParam().frames) << GetParam().script;
    // Asking again must not restart the script: a player that has ended keeps answering with an
    // end state.
    EXPECT_NE(player->Advance(), ScriptPlayer::State::Playing);
}
INSTANTIATE_TEST_SUITE_P(
    Commands, ScriptFrames,
    ::testing::Values(FramesCase{"", 0}, FramesCase{"wait 0", 0}, FramesCase{"wait 1", 60},
                      FramesCase{"wait 0.5\nwait 0.5", 60}, FramesCase{"wait-frames 3", 3},
                      FramesCase{"tap Go", 2}, FramesCase{"tap 10,10\ntap 20,20", 4},
                      FramesCase{"press Go\nrelease Go", 2}, FramesCase{"key-down W\nkey-up W", 2},
                      FramesCase{"key W", 2}, FramesCase{"key W 0.5", 31},
                      FramesCase{"drag 10,10 100,100 0.25", 17}, FramesCase{"drag 10,10 100,100 0", 3},
                      FramesCase{"joystick Stick 1 0 0.5", 32}, FramesCase{"quit\nwait 1", 0}),
    loam::test::CaseName{});

TEST_F(ScriptPlayerTest, TapsOnAWidgetOrItsPointClickAndElsewhereNot) {
    // The first two land on the button. Pixel (960, 700) is above its top edge at 590, and (1200,
    // 540) is to the right of its edge at 1060.
    Play("tap Go\ntap 960,540\ntap 960,700\ntap 1200,540");
    EXPECT_EQ(clicks, 2);
}

TEST_F(ScriptPlayerTest, PressAndReleaseAreSeparateFrames) {
    bool downSeen = false;
    Play("press Go\nwait-frames 2\nrelease Go", [&](int frame) {
        // Frame 1 has the press, frames 2 and 3 the wait and frame 4 the release. The click comes
        // with the release, so the count stays 0 up to frame 3.
        if (frame == 1) downSeen = go->isPressed() && Input::touchCount() == 1;
        if (frame <= 3) {
            EXPECT_EQ(clicks, 0) << frame;
        }
    });
    EXPECT_TRUE(downSeen);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScriptPlayerTest, JoystickHoldsItsDirectionForTheGivenTime) {
    int held = 0;
    Vector2 seen;
    Play("joystick Stick 0.6 -0.8 0.5\nwait-frames 1", [&](int) {
        if (stick->Direction() != Vector2{0, 0}) {
            ++held;
            seen = stick->Direction();
        }
    });
    // The command takes 32 frames, but its press and release frames show no direction, which
    // leaves 30.
    EXPECT_EQ(held, 30);
    EXPECT_NEAR(seen.x, 0.6f, 1e-4f);
    EXPECT_NEAR(seen.y, -0.8f, 1e-4f);
    EXPECT_FALSE(stick->isHeld());
}

TEST_F(ScriptPlayerTest, KeyIsHeldForItsSecondsAndDrivesTheAxis) {
    int held = 0;
    Play("key D 0.25\nwait-frames 1", [&](int) {
        if (Input::GetKey(KeyCode::D)) {
            ++held;
            EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);
        }
    });
    // 0.25 s is 15 frames; the release comes in a frame of its own, where the key no longer reads
    // as held.
    EXPECT_EQ(held, 15);
    EXPECT_FALSE(Input::GetKey(KeyCode::D));
}

TEST_F(ScriptPlayerTest, DragMovesThePointerAlongTheLineAndReleasesAtTheEnd) {
    // The slider spans x 760..1160 at y 840 (canvas centre 960, 540).
    std::vector<float> values;
    Play("drag 760,840 1160,840 0.25", [&](int) { values.push_back(level->value()); });
    // Fatal, because the indexes below need the entries. Index 0 is the press at the left end,
    // index 7 follows seven of the 15 moves (about 187 of 400 pixels), index 15 reaches the right
    // end and index 16 is the release.
    ASSERT_EQ(values.size(), 17u);
    EXPECT_NEAR(values.front(), 0.0f, 1e-4f);
    EXPECT_NEAR(values[7], 7.0f / 15, 1e-3f);  // a fifteenth of the way per frame
    EXPECT_NEAR(values.back(), 1.0f, 1e-4f);
    ASSERT_EQ(Input::touchCount(), 1);  // listed in the frame it ended in
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

struct ErrorCase {
    const char* script;
    const char* error;
    int framesBefore;
};
void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << OneLine(c.script);
}
class ScriptErrors : public ScriptPlayerTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ScriptErrors, StopTheRunNamingTheLine) {
    int frames = Play(GetParam().script);
    // Play() already met the failure, which ended its loop; this second call shows that the failed
    // state and its message stay.
    EXPECT_EQ(player->Advance(), ScriptPlayer::State::Failed);
    EXPECT_EQ(player->error(), GetParam().error);
    EXPECT_EQ(frames, GetParam().framesBefore);
}
INSTANTIATE_TEST_SUITE_P(
    Runtime, ScriptErrors,
    ::testing::Values(ErrorCase{"tap Nope", "line 1: there is no widget 'Nope'", 0},
                      ErrorCase{"wait-frames 2\n# c\ntap Hidden", "line 3: the widget 'Hidden' is hidden", 2},
                      ErrorCase{"drag Go Nope", "line 1: there is no widget 'Nope'", 0},
                      ErrorCase{"joystick Go 1 0 1", "line 1: the widget 'Go' is not a joystick", 0},
                      ErrorCase{"release Go", "line 1: release without a press", 0},
                      ErrorCase{"tap Go\nscreenshot a.png",
                                "line 2: this run draws nothing, so it cannot take screenshots", 2}),
    loam::test::CaseName{});

// A joystick that goes away while a hold is under way (hidden, or destroyed: at the end of the next
// frame) stops the run with the same error as at the start of a hold, and lifts the finger.
struct LostJoystickCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*lose)(Joystick& stick);
    const char* error;
    int frames;  // played before the error
};
void PrintTo(const LostJoystickCase& c, std::ostream* os) {
    *os << c.name;
}
class LostJoystick : public ScriptPlayerTest, public ::testing::WithParamInterface<LostJoystickCase> {};

TEST_P(LostJoystick, MidHoldStopsTheRunWithTheError) {
    const int frames = Play("joystick Stick 1 0 1\ntap Go", [&](int frame) {
        // Frame 10 has just run, well inside the 60 frames of the hold. Hiding is noticed by the
        // next Advance(), so 10 frames are played; a destroyed joystick is still there for frame
        // 11 and missed after it.
        if (frame == 10) GetParam().lose(*stick);
    });
    EXPECT_EQ(frames, GetParam().frames);
    EXPECT_EQ(player->Advance(), ScriptPlayer::State::Failed);
    EXPECT_EQ(player->error(), GetParam().error);
    // No frame has run since the failing Advance() lifted the finger; this one brings the lift
    // into the touch list.
    Step();
    for (int i = 0; i < Input::touchCount(); ++i)
        EXPECT_EQ(Input::GetTouch(i).phase, TouchPhase::Ended);
    EXPECT_EQ(clicks, 0);
}
INSTANTIATE_TEST_SUITE_P(
    Hold, LostJoystick,
    ::testing::Values(LostJoystickCase{"Hidden", [](Joystick& s) { s.gameObject().SetActive(false); },
                                       "line 1: the widget 'Stick' is hidden", 10},
                      LostJoystickCase{"Destroyed", [](Joystick& s) { Destroy(&s.gameObject()); },
                                       "line 1: there is no widget 'Stick'", 11}),
    [](const ::testing::TestParamInfo<LostJoystickCase>& info) { return std::string(info.param.name); });

TEST_F(ScriptPlayerTest, CheckNamesUnknownKeysBeforePlaying) {
    ScriptParseResult parsed = ParseScript("key W\nkey-down Up\n\nkey-up Jump\nkey Nope");
    ASSERT_TRUE(parsed.ok());
    ScriptPlayer p(parsed.commands);
    EXPECT_EQ(p.Check().rfind("line 4: unknown key 'Jump'", 0), 0u) << p.Check();
}

TEST_F(ScriptPlayerTest, QuitAsksTheApplicationToQuit) {
    // Only the first tap's two frames run: quit takes none, and the tap after it is never played.
    EXPECT_EQ(Play("tap Go\nquit\ntap Go"), 2);
    EXPECT_EQ(player->Advance(), ScriptPlayer::State::Quit);
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScriptPlayerTest, TakesScreenshotsOnlyWhenACommandDoes) {
    // Answered from the command list alone, without a single Advance().
    EXPECT_TRUE(ScriptPlayer(ParseScript("wait 1\nscreenshot a.png").commands).TakesScreenshots());
    EXPECT_FALSE(ScriptPlayer(ParseScript("wait 1\ntap Go").commands).TakesScreenshots());
}

}  // namespace
}  // namespace loam::app
