// The window's event loop: input into the queue, focus and closing of its own window only.
#include "engine/input/WindowEventPump.h"

#include <SDL2/SDL.h>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "tests/support/EngineTest.h"

namespace loam {
namespace {

// No real window is opened; these ids only have to differ, and the pump is built with the first.
constexpr uint32_t kGameWindow = 42;
constexpr uint32_t kOtherWindow = 7;

class WindowEventPumpTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Drops whatever is already queued, so that Pump sees only the events a test pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        // Puts the focus back even when a test stops half-way with it lost.
        Application::NotifyFocus(true);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        EngineTest::TearDown();
    }
    // SDL_PushEvent copies the event into the queue, so a local variable is enough.
    static void PushWindowEvent(uint32_t window, uint8_t event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = window;
        e.window.event = event;
        SDL_PushEvent(&e);
    }
    WindowEventPump pump{kGameWindow};
};

TEST_F(WindowEventPumpTest, FocusAndCloseCountOnlyForTheGameWindow) {
    PushWindowEvent(kOtherWindow, SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(kOtherWindow, SDL_WINDOWEVENT_CLOSE);
    // True means keep running: closing another window must not end the game's loop.
    EXPECT_TRUE(pump.Pump());
    EXPECT_TRUE(Application::isFocused());

    PushWindowEvent(kGameWindow, SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(pump.Pump());
    EXPECT_FALSE(Application::isFocused());
    PushWindowEvent(kGameWindow, SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(pump.Pump());
    EXPECT_TRUE(Application::isFocused());

    PushWindowEvent(kGameWindow, SDL_WINDOWEVENT_CLOSE);
    EXPECT_FALSE(pump.Pump());
}

// The key event names no window and is still accepted, unlike focus and close events.
TEST_F(WindowEventPumpTest, KeysReachTheInputQueueAndQuitEndsTheLoop) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_w;
    SDL_PushEvent(&key);
    EXPECT_TRUE(pump.Pump());
    // Pump only queues the key; it takes a frame before GetKey reports it.
    Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::W));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // Quit concerns the whole application, so it ends the loop without any window id.
    EXPECT_FALSE(pump.Pump());
}

}  // namespace
}  // namespace loam
