/*
 * Checks the way from the start menu to the end of the loading bar, and how a bar value becomes a
 * percentage. StartGame hides the menu and shows the loader, which then moves the slider from 0 to
 * 1 over its duration, writes the matching text and hides its inner panel at the end. The
 * percentage cases call the text function alone, without a scene. The scene tests advance the
 * frames by hand, at 60 steps to the second, so the bar's place after a given number of steps is
 * known exactly.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/ui/FakeLoadingPanel.h"
#include "game/ui/MenuPanelManager.h"
#include "tests/support/CaseName.h"
#include "tests/support/EngineTest.h"

namespace loam::game {
namespace {

struct PercentCase {
    float value;
    const char* text;
};
// Printed in test names and failure messages.
inline void PrintTo(const PercentCase& c, std::ostream* os) {
    *os << c.value;
}

class LoadingText : public ::testing::TestWithParam<PercentCase> {};

TEST_P(LoadingText, IsTheRoundedPercentage) {
    EXPECT_EQ(FakeLoadingPanel::ProgressText(GetParam().value), GetParam().text) << GetParam().value;
}

// The halves show the rounding rule, which goes to the even number: 0.125 is 12.5 and gives 12,
// 0.375 is 37.5 and gives 38, 0.625 is 62.5 and gives 62. Rounding halves up would give 13 and 63.
INSTANTIATE_TEST_SUITE_P(Values, LoadingText,
                         ::testing::Values(PercentCase{0, "0%"}, PercentCase{0.125f, "12%"},
                                           PercentCase{0.135f, "14%"}, PercentCase{0.375f, "38%"},
                                           PercentCase{0.625f, "62%"}, PercentCase{0.004f, "0%"},
                                           PercentCase{0.5f, "50%"}, PercentCase{1, "100%"}),
                         loam::test::CaseName{});

// The menu scene:
//   Canvas
//     MenuPanel          StartButton
//     LoaderPanel        FakeLoadingPanel (its object starts hidden)
//       LoadingPanel     LoadingSlider (Fill), ProgressText
class StartMenuTest : public loam::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Transform* root = &CreateCanvas(scene(), "Canvas")->transform();
        menuPanel = &CreateUIObject(scene(), "MenuPanel", root, {}, {1920, 1080})->gameObject();
        CreateUIObject(scene(), "StartButton", &menuPanel->transform(), {0, -200}, {300, 100});
        auto* loaderRect = CreateUIObject(scene(), "LoaderPanel", root, {}, {1920, 1080});
        loader = loaderRect->gameObject().AddComponent<FakeLoadingPanel>();
        auto* loadingRect =
            CreateUIObject(scene(), "LoadingPanel", &loaderRect->transform(), {}, {1920, 1080});
        auto* sliderRect =
            CreateUIObject(scene(), "LoadingSlider", &loadingRect->transform(), {0, -300}, {1200, 40});
        slider = sliderRect->gameObject().AddComponent<Slider>();
        // The slider only displays progress, so the player must not be able to move it.
        slider->interactable = false;
        slider->fillRect = CreateUIObject(scene(), "Fill", &sliderRect->transform());
        text = CreateUIObject(scene(), "ProgressText", &loadingRect->transform(), {0, -250})
                   ->gameObject()
                   .AddComponent<Text>();
        loader->loadingSlider = slider;
        loader->progressText = text;
        loader->loadingPanel = &loadingRect->gameObject();
        // Both the loader and its inner panel start hidden, so a test that finds them active knows
        // that StartGame showed them.
        loadingRect->gameObject().SetActive(false);
        loaderRect->gameObject().SetActive(false);
        menu = root->gameObject().AddComponent<MenuPanelManager>();
        menu->LoaderPanel = loader;
        menu->MenuPanel = menuPanel;
        // Comes last, so that the scripts start with their references already set.
        scene().Begin();
    }

    GameObject* menuPanel = nullptr;
    FakeLoadingPanel* loader = nullptr;
    Slider* slider = nullptr;
    Text* text = nullptr;
    MenuPanelManager* menu = nullptr;
};

TEST_F(StartMenuTest, StartGameHidesTheMenuAndRunsTheBarFromZeroToOneHundred) {
    menu->StartGame();
    EXPECT_FALSE(menuPanel->activeSelf());
    EXPECT_TRUE(loader->gameObject().activeSelf());
    EXPECT_TRUE(loader->loadingPanel->activeSelf());
    EXPECT_EQ(text->text, "0%");
    EXPECT_FLOAT_EQ(slider->value(), 0);

    // 90 steps are 1.5 s of the 3 s, so t is 0.5 and the ease gives 1 - (1 - 0.5)² = 0.75. A
    // linear bar would stand at 0.5.
    Step(90);  // half the 3 s: the default ease (OutQuad) is three quarters along
    EXPECT_NEAR(slider->value(), 0.75f, 1e-3f);
    EXPECT_EQ(text->text, FakeLoadingPanel::ProgressText(slider->value()));
    EXPECT_EQ(text->text, "75%");
    EXPECT_TRUE(loader->loadingPanel->activeSelf());

    // The 180th step completes the 3 s. The inner panel must be gone in that same step, with the
    // bar full and the text at its last value.
    Step(90);
    EXPECT_FLOAT_EQ(slider->value(), 1);
    EXPECT_EQ(text->text, "100%");
    EXPECT_FALSE(loader->loadingPanel->activeSelf());
}

TEST_F(StartMenuTest, TheTextFollowsTheBarAtEveryStep) {
    menu->StartGame();
    // 170 steps stop short of the 180 that fill the bar, so each comparison is made while it is
    // still moving.
    for (int frame = 0; frame < 170; ++frame) {
        Step();
        ASSERT_EQ(text->text, FakeLoadingPanel::ProgressText(slider->value())) << "frame " << frame;
    }
}

TEST_F(StartMenuTest, TheDurationIsASceneSetting) {
    // Set after the scene has begun and before StartGame, so the duration has to be read when
    // loading starts. 60 steps are then the whole second.
    loader->loadDuration = 1;
    menu->StartGame();
    Step(60);
    EXPECT_EQ(text->text, "100%");
    EXPECT_FALSE(loader->loadingPanel->activeSelf());
}

}  // namespace
}  // namespace loam::game
