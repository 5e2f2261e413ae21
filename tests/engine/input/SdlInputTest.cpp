// SDL2 events as the window reports them, turned into the input queue.
#include "engine/input/SdlInput.h"

#include <SDL2/SDL.h>

#include "engine/input/Input.h"
#include "tests/support/CaseName.h"
#include "tests/support/EngineTest.h"

namespace loam {
namespace {

// Feeds hand-built SDL events straight to SdlInput, with no window or SDL event queue involved,
// and steps the engine so that Input shows the outcome.
class SdlInputTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A window of 400 × 300 drawn at twice the density: 800 × 600 pixels.
        sdl.SetSizes(400, 300, 800, 600);
    }
    // x and y are fractions of the window from its top left, as SDL reports fingers. The default
    // touch device only has to differ from SDL_MOUSE_TOUCHID, which marks touches SDL made from
    // the mouse.
    static SDL_Event Finger(uint32_t type, int64_t finger, float x, float y, int64_t touch = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // Unlike fingers, x and y are in window units here, so they still need scaling by the pixel
    // density. A which of 0 stands for a real mouse, not SDL_TOUCH_MOUSEID.
    static SDL_Event Button(uint32_t type, uint8_t button, int x, int y, uint32_t which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        return e;
    }
    // A non-zero repeat marks a press that the keyboard's auto-repeat produced.
    static SDL_Event Key(uint32_t type, SDL_Keycode sym, uint8_t repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        return e;
    }
    // Remembers which fingers are down between calls to Feed; gtest builds a new fixture for each
    // test, so ids start again from 0.
    SdlInput sdl;
};

TEST_F(SdlInputTest, FingersGetSmallIdsAndPixelPositionsFromTheBottomLeft) {
    EXPECT_TRUE(sdl.Feed(Finger(SDL_FINGERDOWN, 9000, 0.25f, 0.25f)));
    EXPECT_TRUE(sdl.Feed(Finger(SDL_FINGERDOWN, 4242, 1.0f, 1.0f)));
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // x is 0.25 × 800 = 200. y is flipped because SDL counts from the top: (1 - 0.25) × 600 = 450.
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{200, 450}));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, (Vector2{800, 0}));
    EXPECT_EQ(sdl.fingersDown(), 2);

    // The first finger lifts; a new finger takes the free id 0 while the other keeps 1.
    sdl.Feed(Finger(SDL_FINGERUP, 9000, 0.25f, 0.25f));
    // Shows the lifted finger as ended; after the next Step it is gone from the list.
    Step();
    sdl.Feed(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    sdl.Feed(Finger(SDL_FINGERMOTION, 4242, 0.5f, 1.0f));
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    // The index in the list is not the finger id: the remaining finger moves up to index 0 but
    // keeps id 1, and the new finger follows it with the reused id 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The finger went from x = 800 to 0.5 × 800 = 400, while y stayed at the bottom edge.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{-400, 0}));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).position, (Vector2{400, 300}));
}

// No id may be handed out for a finger whose press was never fed, or fingersDown would count it.
TEST_F(SdlInputTest, MotionOfAFingerThatWentDownUnseenIsDropped) {
    sdl.Feed(Finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f));
    sdl.Feed(Finger(SDL_FINGERUP, 5, 0.5f, 0.5f));
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(sdl.fingersDown(), 0);
}

TEST_F(SdlInputTest, MouseIsOnePointerInPixels) {
    sdl.Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50));
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Twice the density gives x = 200, and the flip gives y = (300 - 50) × 2 = 500.
    EXPECT_EQ(Input::mousePosition(), (Vector2{200, 500}));
    ASSERT_EQ(InputSystem::Get().pointerSteps().size(), 1u);
    EXPECT_EQ(InputSystem::Get().pointerSteps()[0].pointerId, PointerInput::kMousePointerId);
    // A click must not also appear as a touch, or it would be handled twice.
    EXPECT_EQ(Input::touchCount(), 0);

    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 300;
    move.motion.y = 300;
    sdl.Feed(move);
    sdl.Feed(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 300, 300));
    sdl.Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 300, 300));
    Step();
    EXPECT_EQ(Input::mousePosition(), (Vector2{600, 0}));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // SDL numbers the right button 3, while Input knows it as button 1.
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
}

// SDL can mirror a touch as a mouse event and a mouse press as a touch. Feed claims such copies by
// returning true but queues nothing, so one tap does not count as both a touch and a click.
TEST_F(SdlInputTest, EventsSdlMadeUpFromTheOtherDeviceAreNotSeenTwice) {
    EXPECT_TRUE(sdl.Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID)));
    EXPECT_TRUE(sdl.Feed(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)));
    Step();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputTest, KeysWithoutRepeatsAndUnknownKeysDropped) {
    sdl.Feed(Key(SDL_KEYDOWN, SDLK_w));
    sdl.Feed(Key(SDL_KEYDOWN, SDLK_UP));
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetKey(KeyCode::UpArrow));
    // W and Up both push the same axis, yet the raw value stays at 1 instead of adding up to 2.
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1);
    sdl.Feed(Key(SDL_KEYUP, SDLK_w));
    sdl.Feed(Key(SDL_KEYDOWN, SDLK_w, 1));  // a repeat after the release: not a press
    // A key without a KeyCode still counts as handled, so the caller does not get it back.
    EXPECT_TRUE(sdl.Feed(Key(SDL_KEYDOWN, SDLK_CAPSLOCK)));
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
}

// A false result tells the caller that the event is its own to deal with.
TEST_F(SdlInputTest, OtherEventsAreLeftToTheCaller) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    EXPECT_FALSE(sdl.Feed(e));
    e.type = SDL_QUIT;
    EXPECT_FALSE(sdl.Feed(e));
}

struct KeyCase {
    int32_t sdl;
    KeyCode key;
};
// gtest finds this by argument type, so it has to stay in the namespace of KeyCase.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << "SDL key " << c.sdl;
}
// FromSdlKey is static and needs no engine, so the plain gtest base is enough.
class SdlKeyTable : public ::testing::TestWithParam<KeyCase> {};
TEST_P(SdlKeyTable, MapsToTheGamesKey) {
    EXPECT_EQ(SdlInput::FromSdlKey(GetParam().sdl), GetParam().key);
}
// Takes both ends of the letter, digit and function key ranges. Keypad Enter shares Return with
// the main key, and F13, one past the last function key tried, maps to None.
INSTANTIATE_TEST_SUITE_P(Keys, SdlKeyTable,
                         ::testing::Values(KeyCase{SDLK_a, KeyCode::A}, KeyCase{SDLK_z, KeyCode::Z},
                                           KeyCase{SDLK_0, KeyCode::Alpha0}, KeyCase{SDLK_9, KeyCode::Alpha9},
                                           KeyCase{SDLK_F1, KeyCode::F1}, KeyCase{SDLK_F12, KeyCode::F12},
                                           KeyCase{SDLK_LEFT, KeyCode::LeftArrow},
                                           KeyCase{SDLK_KP_ENTER, KeyCode::Return},
                                           KeyCase{SDLK_RCTRL, KeyCode::RightControl},
                                           KeyCase{SDLK_F13, KeyCode::None},
                                           KeyCase{SDLK_CAPSLOCK, KeyCode::None}),
                         loam::test::CaseName{});

struct NameCase {
    const char* name;
    KeyCode key;
};
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << '"' << c.name << '"';
}
class KeyNameTable : public ::testing::TestWithParam<NameCase> {};
// Names are matched regardless of case and with or without the space: "w" equals "W", and
// "LeftShift" equals "Left Shift".
TEST_P(KeyNameTable, ReadsSdlNames) {
    EXPECT_EQ(SdlInput::FromName(GetParam().name), GetParam().key) << GetParam().name;
}
// The F names are the delicate ones: "F" alone is the letter, "F10" a function key, while "F13" is
// past the range and "Fx" has no number, so both give None.
INSTANTIATE_TEST_SUITE_P(Names, KeyNameTable,
                         ::testing::Values(NameCase{"W", KeyCode::W}, NameCase{"w", KeyCode::W},
                                           NameCase{"7", KeyCode::Alpha7}, NameCase{"Up", KeyCode::UpArrow},
                                           NameCase{"Space", KeyCode::Space},
                                           NameCase{"Escape", KeyCode::Escape},
                                           NameCase{"Left Shift", KeyCode::LeftShift},
                                           NameCase{"LeftShift", KeyCode::LeftShift},
                                           NameCase{"Right Ctrl", KeyCode::RightControl},
                                           NameCase{"F10", KeyCode::F10}, NameCase{"F13", KeyCode::None},
                                           NameCase{"F", KeyCode::F}, NameCase{"Fx", KeyCode::None},
                                           NameCase{"", KeyCode::None}, NameCase{"Jump", KeyCode::None}),
                         loam::test::CaseName{});

}  // namespace
}  // namespace loam
