// The window loop: a real window (SDL's offscreen video driver, so no display is needed) whose
// SDL events reach the game: keys and the mouse into the input queue and on to the UI, focus to
// Application, a resize to the screen, and closing ends the run.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/GameWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "tests/support/EngineTest.h"

namespace loam::app {
namespace {

class WindowLoop : public ::testing::Test {
protected:
    void SetUp() override {
        dir = test::MakeTempDir("loam-window");
        LaunchOptions o;
        o.headless = false;
        o.scene = "sandbox";
        o.width = 320;
        o.height = 180;
        o.seed = 1;
        o.dataDir = (dir / "data").string();
        ASSERT_EQ(session.Start(o), 0);
        Application::SetTargetFrameRate(0);  // no pacing: frames as fast as they draw
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    uint32_t WindowId() { return session.platform().window->windowId(); }
    void PushWindowEvent(uint8_t what, int a = 0, int b = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = WindowId();
        e.window.event = what;
        e.window.data1 = a;
        e.window.data2 = b;
        SDL_PushEvent(&e);
    }
    void PushMouse(uint32_t type, Vector2 pixel) {
        // Window coordinates have their origin at the top left.
        SDL_Event e{};
        e.type = type;
        e.button.windowID = WindowId();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(pixel.x);
        e.button.y = Screen::height() - static_cast<int>(pixel.y);
        SDL_PushEvent(&e);
    }
    std::filesystem::path dir;
    GameSession session;
};

TEST_F(WindowLoop, KeysMouseAndFocusArriveAndClosingEndsTheRun) {
    ASSERT_TRUE(session.Frame());
    EXPECT_EQ(Screen::width(), 320);
    EXPECT_TRUE(session.platform().render->renderer().drawsPixels());

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_w;
    SDL_PushEvent(&key);
    ASSERT_TRUE(session.Frame());
    EXPECT_TRUE(Input::GetKey(KeyCode::W));

    // A click on the mode button switches the digger to building.
    std::optional<Vector2> button = UISystem::Get().WidgetScreenCenter("ModeButton");
    ASSERT_TRUE(button);
    PushMouse(SDL_MOUSEBUTTONDOWN, *button);
    ASSERT_TRUE(session.Frame());
    PushMouse(SDL_MOUSEBUTTONUP, *button);
    ASSERT_TRUE(session.Frame());
    Text* label = session.engine().scene().Find("ModeLabel")->GetComponent<Text>();
    EXPECT_EQ(label->text, "Mode: Build");

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(session.Frame());
    EXPECT_FALSE(Application::isFocused());
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(session.Frame());
    EXPECT_TRUE(Application::isFocused());

    // A resize reaches the renderer and the screen; the UI lays out for the new size.
    SDL_SetWindowSize(SDL_GetWindowFromID(WindowId()), 400, 240);
    PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 400, 240);
    ASSERT_TRUE(session.Frame());
    EXPECT_EQ(Screen::width(), 400);
    EXPECT_EQ(Screen::height(), 240);
    EXPECT_EQ(session.platform().render->renderer().width(), 400);
    std::optional<Vector2> moved = UISystem::Get().WidgetScreenCenter("ModeButton");
    ASSERT_TRUE(moved);
    EXPECT_GT(moved->y, button->y);  // the panel hangs from the top of a taller screen

    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_FALSE(session.Frame());
    EXPECT_FALSE(session.Frame());  // over for good
    EXPECT_EQ(session.Run(), 0);
}

TEST_F(WindowLoop, AQuitEventEndsTheRun) {
    ASSERT_TRUE(session.Frame());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(session.Frame());
    EXPECT_EQ(session.framesRun(), 1);
}

}  // namespace
}  // namespace loam::app
