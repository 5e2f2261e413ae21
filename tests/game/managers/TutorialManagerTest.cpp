/*
 * Drives the tutorial through a test scene and checks which panels show, which step is current and
 * which analytics events go out. A step begins by a tap on a panel, by the orders button, or by a
 * starter component that stands in for the digging and processing parts of the game. Each started
 * step becomes the current one, is reported, and may show the panel or arrow that leads to the
 * next. The recorder has to be installed before the scene begins, because the first step is
 * already reported then. The last tests cover the lookup of enum values by index.
 */
#include "game/managers/TutorialManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "engine/storage/Preferences.h"
#include "game/utils/ArgumentOutOfRangeError.h"
#include "tests/game/analytics/RecordingEventAnalytics.h"
#include "tests/game/ui/TutorialTestScene.h"
#include "tests/support/CaseName.h"
#include "tests/support/EngineTest.h"

namespace loam::game {
namespace {

using loam::test::ReportedEvent;
using test::Tap;

// The step is named by the key of the payload, and the value is the fixed text None for every
// step. For tutorialStep1_Start the payload is {"tutorialStep1_Start":"None"}.
ReportedEvent StepEvent(const std::string& member) {
    return {"tutorial_steps", "{\"" + member + "\":\"None\"}"};
}

// Tests call Start themselves rather than having SetUp do it, so that they can write preferences
// before the tutorial reads them.
class TutorialManagerTest : public loam::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto r = std::make_unique<loam::test::RecordingEventAnalytics>();
        // The raw pointer has to be taken before the move, which leaves r empty. Services owns the
        // recorder from then on, and the fixture only looks at it.
        analytics = r.get();
        Services::InstallEventAnalytics(std::move(r));
    }
    void Start() {
        t = test::BuildTutorialScene(scene(), test::SandPool(4), 3);
        starter = scene().CreateObject("Bucket")->AddComponent<test::StepStarter>();
        // Begins last, with the starter already in the scene, because the tutorial runs its first
        // step here.
        scene().Begin();
    }
    TutorialManager* tutorial() const { return t.tutorial; }
    // The tutorial panels that are showing.
    std::vector<std::string> ShownPanels() const {
        // Names come in the order of the list below. Comparing with a single name therefore also
        // proves that the other five panels are hidden. The main panel, the arrows and the
        // processor sprite are not covered and are checked on their own.
        std::vector<std::string> shown;
        for (GameObject* p :
             {t.greeting, t.openOrders, t.lookAtOrders, t.leftJoystick, t.rightJoystick, t.completed})
            if (p->activeSelf()) shown.push_back(p->name);
        return shown;
    }
    using Names = std::vector<std::string>;

    // Filled by Start, and filled again when a test starts a second run, so it refers to the
    // objects of the latest scene.
    test::TutorialScene t;
    test::StepStarter* starter = nullptr;
    loam::test::RecordingEventAnalytics* analytics = nullptr;
};

TEST_F(TutorialManagerTest, FirstRunShowsTheGreetingAndReportsTheStart) {
    Start();
    EXPECT_TRUE(tutorial()->isTutorActive());
    EXPECT_EQ(tutorial()->curTutorStep(), TutorialStepType::None);
    EXPECT_TRUE(t.mainPanel->activeSelf());
    EXPECT_EQ(ShownPanels(), Names{"GreetingPanel"});
    EXPECT_EQ(tutorial()->lastShownPanel.Get(), t.greeting);
    EXPECT_TRUE(Log::Contains("Last Tutor Step None", LogLevel::Info));
    // Stops the test if the count is wrong, because the next line indexes the first event.
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0], StepEvent("tutorialStep1_Start"));
    EXPECT_TRUE(Log::Contains(
        R"(<color=green>[Analytics] >> tutorial_steps : {"tutorialStep1_Start":"None"}</color>)"));
}

// A step is named after what the player has just finished, and its action prepares what comes
// next: the tap on the greeting starts GreetingStep, which shows the panel about opening the
// orders.
TEST_F(TutorialManagerTest, TheWholeChainFromTheGreetingToCompletion) {
    Start();
    Tap(t.greeting);
    EXPECT_EQ(tutorial()->curTutorStep(), TutorialStepType::GreetingStep);
    EXPECT_EQ(ShownPanels(), Names{"OpenOrdersPanelPanel"});

    t.orders.openButton->Press();  // the player opens the orders window
    EXPECT_EQ(tutorial()->curTutorStep(), TutorialStepType::GoToOrdersStep);
    EXPECT_TRUE(t.orders.window->activeSelf());
    EXPECT_EQ(ShownPanels(), Names{"LookAtOrdersPanelPanel"});

    Tap(t.lookAtOrders);
    EXPECT_EQ(tutorial()->curTutorStep(), TutorialStepType::LookAtOrdersStep);
    EXPECT_FALSE(t.orders.window->activeSelf());  // the tutorial closes it
    EXPECT_EQ(ShownPanels(), Names{"LookAtLeftJoystickPanel"});

    Tap(t.leftJoystick);
    EXPECT_EQ(ShownPanels(), Names{"LookAtRightJoystickPanel"});

    Tap(t.rightJoystick);
    EXPECT_EQ(tutorial()->curTutorStep(), TutorialStepType::RightJoystickShowStep);
    EXPECT_EQ(ShownPanels(), Names{});
    EXPECT_TRUE(t.digArrow->activeSelf());
    EXPECT_EQ(tutorial()->lastShownPanel.Get(), t.rightJoystick);  // the arrow is not recorded

    // No digging happens in this scene, so the starter begins the step that a full bucket would.
    // The dig arrow gives way to the processor arrow, which takes the place of the processor
    // sprite until soil arrives.
    starter->Start(TutorialStepType::GroundDugUpStep);  // the bucket is full
    EXPECT_FALSE(t.digArrow->activeSelf());
    EXPECT_FALSE(t.processorSprite->activeSelf());
    EXPECT_TRUE(t.processorArrow->activeSelf());
    EXPECT_TRUE(t.banner->messagePanel->activeSelf());
    EXPECT_EQ(
        t.banner->notificationText->text,
        "Now you need to empty the bucket into the\nprocessor to earn money from what you\u2019ve dug up.");
    EXPECT_FLOAT_EQ(t.banner->displayTime, 6);

    starter->Start(TutorialStepType::GroundInProcessorStep);  // soil reached the processor
    EXPECT_TRUE(t.processorSprite->activeSelf());
    EXPECT_FALSE(t.processorArrow->activeSelf());
    EXPECT_EQ(ShownPanels(), Names{"TutorCompletedPanel"});
    // Showing the last panel does not yet complete the tutorial; the flag is written only by the
    // tap on it.
    EXPECT_EQ(Preferences::GetInt("isTutorCompleted"), 0);

    Tap(t.completed);
    EXPECT_EQ(tutorial()->curTutorStep(), TutorialStepType::TutorialComplete);
    EXPECT_FALSE(tutorial()->isTutorActive());
    EXPECT_FALSE(t.mainPanel->activeSelf());
    EXPECT_EQ(ShownPanels(), Names{});
    EXPECT_EQ(Preferences::GetInt("isTutorCompleted"), 1);

    // Nine events for eleven steps: CloseOrdersPanelStep and ShowDigMarkerStep are not part of the
    // chain the player goes through, so the numbering jumps from 6 to 8.
    const std::vector<ReportedEvent> expected{
        StepEvent("tutorialStep1_Start"),
        StepEvent("tutorialStep2_GreetingStep"),
        StepEvent("tutorialStep3_GoToOrdersStep"),
        StepEvent("tutorialStep4_LookAtOrdersStep"),
        StepEvent("tutorialStep5_LeftJoystickShowStep"),
        StepEvent("tutorialStep6_RightJoystickShowStep"),
        StepEvent("tutorialStep8_GroundDugUpStep"),
        StepEvent("tutorialStep9_GroundInProcessorStep"),
        StepEvent("tutorialStep10_TutorialComplete"),
    };
    EXPECT_EQ(analytics->events, expected);

    // Completion is final: after a restart nothing shows and nothing is reported.
    Restart();
    // The second run gets a recorder of its own, so an empty list proves that this run reported
    // nothing, without the nine events of the first run in the way.
    auto r = std::make_unique<loam::test::RecordingEventAnalytics>();
    analytics = r.get();
    Services::InstallEventAnalytics(std::move(r));
    Start();
    EXPECT_FALSE(tutorial()->isTutorActive());
    EXPECT_TRUE(analytics->events.empty());
}

// Tries all three ways to begin a step, and none has an effect once the flag is set. The orders
// window still opens, since its button works without the tutorial.
TEST_F(TutorialManagerTest, ACompletedTutorialStaysSilent) {
    Preferences::SetInt("isTutorCompleted", 1);
    Start();
    EXPECT_FALSE(tutorial()->isTutorActive());
    EXPECT_FALSE(t.mainPanel->activeSelf());
    EXPECT_EQ(ShownPanels(), Names{});
    t.orders.openButton->Press();
    EXPECT_TRUE(t.orders.window->activeSelf());
    starter->Start(TutorialStepType::GroundDugUpStep);
    t.greeting->SetActive(true);  // a tap panel left visible by the scene
    Tap(t.greeting);
    EXPECT_EQ(tutorial()->curTutorStep(), TutorialStepType::None);
    EXPECT_FALSE(t.processorArrow->activeSelf());
    EXPECT_FALSE(t.openOrders->activeSelf());
    EXPECT_TRUE(analytics->events.empty());
    // The step is turned away before its log line, not merely kept from changing the scene.
    EXPECT_EQ(Log::Count("Last Tutor Step GroundDugUpStep"), 0);
}

// The effects are checked directly after the call, so a step that put off its panel or its report
// to a later frame would fail here.
TEST_F(TutorialManagerTest, AStepIsDoneWhenTheStartersStartTaskReturns) {
    Start();
    Step();
    starter->Start(TutorialStepType::LeftJoystickShowStep);  // no frame in between
    EXPECT_EQ(tutorial()->curTutorStep(), TutorialStepType::LeftJoystickShowStep);
    EXPECT_EQ(ShownPanels(), Names{"LookAtRightJoystickPanel"});
    EXPECT_EQ(analytics->events.back(), StepEvent("tutorialStep5_LeftJoystickShowStep"));
}

// Steps are not held to their order: a later step can be followed by an earlier one, and only the
// action of the newly started step runs. That action swaps the panel but does not know about the
// arrow.
TEST_F(TutorialManagerTest, OpeningTheOrdersDuringTheRightJoystickStepGoesBackToTheOrdersStep) {
    Start();
    starter->Start(TutorialStepType::RightJoystickShowStep);
    t.orders.openButton->Press();
    EXPECT_EQ(tutorial()->curTutorStep(), TutorialStepType::GoToOrdersStep);
    EXPECT_EQ(ShownPanels(), Names{"LookAtOrdersPanelPanel"});
    EXPECT_TRUE(t.digArrow->activeSelf());  // the arrow stays until the bucket step hides it
}

// The right joystick step hides the recorded panel and shows an arrow, which is not recorded, so
// lastShownPanel still points to a hidden panel. The next step hides that panel once more, which
// must neither fail nor bring it back.
TEST_F(TutorialManagerTest, TheDigArrowStepLeavesTheHiddenPanelRecordedAndTheBucketStepHidesItAgain) {
    Start();
    starter->Start(TutorialStepType::LeftJoystickShowStep);
    starter->Start(TutorialStepType::RightJoystickShowStep);
    EXPECT_EQ(tutorial()->lastShownPanel.Get(), t.rightJoystick);
    EXPECT_FALSE(t.rightJoystick->activeSelf());
    starter->Start(TutorialStepType::GroundDugUpStep);
    EXPECT_FALSE(t.rightJoystick->activeSelf());
    EXPECT_EQ(ShownPanels(), Names{});
}

TEST_F(TutorialManagerTest, AStepStartedAgainRepeatsItsAction) {
    Start();
    Tap(t.greeting);
    starter->Start(TutorialStepType::None);
    EXPECT_EQ(ShownPanels(), Names{"GreetingPanel"});
    EXPECT_EQ(analytics->events.back(), StepEvent("tutorialStep1_Start"));
    // Start, greeting, start again: a repeated step is reported each time and not filtered out as
    // a duplicate.
    EXPECT_EQ(analytics->events.size(), 3u);
}

// The member is the payload key expected for the step.
struct StepCase {
    TutorialStepType step;
    const char* member;
};
// Printed in test names and failure messages.
inline void PrintTo(const StepCase& c, std::ostream* os) {
    *os << EnumNameOrNumber(c.step);
}

class StepReports : public TutorialManagerTest, public ::testing::WithParamInterface<StepCase> {};

// Starts each step straight after the scene begins, without the steps before it, so the report
// depends on the step alone.
TEST_P(StepReports, CarryTheStepsAnalyticsIndexAndName) {
    Start();
    starter->Start(GetParam().step);
    EXPECT_EQ(tutorial()->curTutorStep(), GetParam().step);
    EXPECT_EQ(analytics->events.back(), StepEvent(GetParam().member));
}

// Has a row for each of the eleven steps. The number in the key is not the enum index plus a
// constant: index 0 is reported as 1, but index 10 as 10, and CloseOrdersPanelStep carries 0. A
// new step needs a row here with its own number.
INSTANTIATE_TEST_SUITE_P(
    Steps, StepReports,
    ::testing::Values(
        StepCase{TutorialStepType::None, "tutorialStep1_Start"},
        StepCase{TutorialStepType::GreetingStep, "tutorialStep2_GreetingStep"},
        StepCase{TutorialStepType::GoToOrdersStep, "tutorialStep3_GoToOrdersStep"},
        StepCase{TutorialStepType::LookAtOrdersStep, "tutorialStep4_LookAtOrdersStep"},
        StepCase{TutorialStepType::CloseOrdersPanelStep, "tutorialStep0_CloseOrdersPanelStep"},
        StepCase{TutorialStepType::LeftJoystickShowStep, "tutorialStep5_LeftJoystickShowStep"},
        StepCase{TutorialStepType::RightJoystickShowStep, "tutorialStep6_RightJoystickShowStep"},
        StepCase{TutorialStepType::ShowDigMarkerStep, "tutorialStep7_ShowDigMarkerStep"},
        StepCase{TutorialStepType::GroundDugUpStep, "tutorialStep8_GroundDugUpStep"},
        StepCase{TutorialStepType::GroundInProcessorStep, "tutorialStep9_GroundInProcessorStep"},
        StepCase{TutorialStepType::TutorialComplete, "tutorialStep10_TutorialComplete"}),
    loam::test::CaseName{});

// These steps still become the current one, but the greeting stays up and the processor sprite and
// dig arrow keep the state they had at the start.
TEST_F(TutorialManagerTest, StepsWithoutAnActionChangeNoObject) {
    Start();
    for (TutorialStepType step :
         {TutorialStepType::CloseOrdersPanelStep, TutorialStepType::ShowDigMarkerStep}) {
        starter->Start(step);
        EXPECT_EQ(ShownPanels(), Names{"GreetingPanel"});
        EXPECT_TRUE(t.processorSprite->activeSelf());
        EXPECT_FALSE(t.digArrow->activeSelf());
        EXPECT_EQ(tutorial()->curTutorStep(), step);
    }
}

struct IndexCase {
    int index;
    TutorialStepType value;
};
// Printed in test names and failure messages.
inline void PrintTo(const IndexCase& c, std::ostream* os) {
    *os << "index " << c.index << " " << EnumNameOrNumber(c.value);
}

// The lookup is static and needs no scene, so this suite does without the engine fixture.
class EnumByIndexOfSteps : public ::testing::TestWithParam<IndexCase> {};

TEST_P(EnumByIndexOfSteps, FollowsTheValues) {
    EXPECT_EQ(TutorialManager::GetEnumByIndex<TutorialStepType>(GetParam().index), GetParam().value);
}

// Covers the first index, one in between and the last.
INSTANTIATE_TEST_SUITE_P(Indexes, EnumByIndexOfSteps,
                         ::testing::Values(IndexCase{0, TutorialStepType::None},
                                           IndexCase{2, TutorialStepType::GoToOrdersStep},
                                           IndexCase{10, TutorialStepType::TutorialComplete}),
                         loam::test::CaseName{});

// -1 and 11 lie just outside the valid range of 0 to 10.
TEST(TutorialEnumByIndex, OutOfRangeFailsOnTheIndexArgument) {
    for (int index : {-1, 11}) {
        try {
            TutorialManager::GetEnumByIndex<TutorialStepType>(index);
            // Reached only when the lookup returned instead of throwing. An exception of another
            // type is not caught here and fails the test as well.
            ADD_FAILURE() << index << " did not fail";
        } catch (const ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.paramName(), "index");
            EXPECT_STREQ(e.what(), "Index is out of range for the enum values.");
        }
    }
}

}  // namespace
}  // namespace loam::game
