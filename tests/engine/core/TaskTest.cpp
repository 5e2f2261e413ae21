/*
 * Tests coroutine tasks, delayed calls and fixed steps against a clock that the tests advance with
 * Step. Runner's coroutines push a frame number or a marker into wakeFrames when they get to run,
 * which shows when and in what order they woke. The fixture begins a scene with one runner, and a
 * task ends by finishing or when that object is deactivated or destroyed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

namespace loam {
namespace {

class Runner : public Component {
    LOAM_COMPONENT(Runner)
public:
    std::vector<int64_t> wakeFrames;
    int fixedSteps = 0;
    void FixedUpdate() override { ++fixedSteps; }

    Task WaitOnce(double s) {
        co_await Wait(s);
        wakeFrames.push_back(Time::frameCount());
    }
    Task WaitReal(double s) {
        co_await WaitRealtime(s);
        wakeFrames.push_back(Time::frameCount());
    }
    // Never finishes by itself, so it is a task that only its owner's deactivation or destruction
    // can end.
    Task Loop(double s) {
        for (;;) {
            co_await Wait(s);
            wakeFrames.push_back(Time::frameCount());
        }
    }
    Task NoWait() {
        wakeFrames.push_back(-1);
        co_return;
    }
    Task Child() {
        co_await NextFrame();
        // The offsets 100 and 200 tell child from parent while keeping the frame: 101 and 201 mean
        // that both ran in frame 1, the child first.
        wakeFrames.push_back(100 + Time::frameCount());
    }
    Task Parent() {
        co_await Child();
        wakeFrames.push_back(200 + Time::frameCount());
    }
    Task SelfDeactivate() {
        co_await NextFrame();
        // Stops the task while its own body is running. The code up to the next co_await still
        // executes.
        gameObject().SetActive(false);
        wakeFrames.push_back(1);
        co_await NextFrame();
        wakeFrames.push_back(2);  // never: the task stopped with its object
    }
};

class TaskTest : public test::EngineTest {
protected:
    Runner* runner = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        runner = scene().CreateObject("runner")->AddComponent<Runner>();
        scene().Begin();
    }
};

TEST_F(TaskTest, WaitEndsOnTheFrameItsTimeIsReached) {
    struct Case {
        double wait;
        double dt;
        int64_t frame;
    };
    // Sums of dt are inexact, yet sixty steps of 1/60 must end a wait of 1 s on frame 60, not 61.
    // A wait of 0 still takes one frame.
    for (Case c : {Case{1.0, 1.0 / 60, 60}, Case{1.0, 0.02, 50}, Case{0.5, 1.0 / 30, 15},
                   Case{0.0, 1.0 / 60, 1}, Case{0.1, 0.02, 5}}) {
        SCOPED_TRACE(c.wait);
        runner->wakeFrames.clear();
        int64_t start = Time::frameCount();
        runner->StartTask(runner->WaitOnce(c.wait));
        // The five spare frames let a late wake show up as a wrong frame number and not as a
        // missing entry.
        Step(static_cast<int>(c.frame) + 5, c.dt);
        ASSERT_EQ(runner->wakeFrames.size(), 1u);
        EXPECT_EQ(runner->wakeFrames[0] - start, c.frame);
    }
}

TEST_F(TaskTest, RepeatingWaitDoesNotDrift) {
    runner->StartTask(runner->Loop(0.1));
    Step(600, 1.0 / 60);  // 10 s
    // A wait of 0.1 s is six frames, hence 100 wakes in 600. One frame lost per round would leave
    // only 85.
    ASSERT_EQ(runner->wakeFrames.size(), 100u);
    EXPECT_EQ(runner->wakeFrames.back(), 600);
}

TEST_F(TaskTest, TaskWithoutWaitsFinishesInsideStartTask) {
    runner->StartTask(runner->NoWait());
    EXPECT_EQ(runner->wakeFrames, std::vector<int64_t>{-1});
    EXPECT_EQ(engine->tasks().runningCount(), 0u);
}

TEST_F(TaskTest, RealtimeWaitRunsAtTimeScaleZeroWhileScaledWaitsHold) {
    Time::SetTimeScale(0);
    runner->StartTask(runner->WaitReal(0.5));
    runner->StartTask(runner->WaitOnce(0.5));
    Step(60);
    ASSERT_EQ(runner->wakeFrames.size(), 1u) << "only the realtime wait ended";
    // Half a second at the default step of 1/60 is 30 frames.
    EXPECT_EQ(runner->wakeFrames[0], 30);
    EXPECT_EQ(runner->fixedSteps, 0) << "no fixed steps while time stands still";
    EXPECT_EQ(Time::time(), 0.0);
}

TEST_F(TaskTest, AwaitedChildRunsFirst) {
    runner->StartTask(runner->Parent());
    Step(3);
    EXPECT_EQ(runner->wakeFrames, (std::vector<int64_t>{101, 201}));
}

TEST_F(TaskTest, DeactivationStopsTasksEvenFromInsideTheTask) {
    runner->StartTask(runner->Loop(0.05));
    runner->StartTask(runner->SelfDeactivate());
    // Two frames are fewer than the three that the loop waits for, so it is stopped before its
    // first wake.
    Step(2);
    EXPECT_EQ(engine->tasks().runningCount(), 0u);
    runner->gameObject().SetActive(true);
    size_t wakes = runner->wakeFrames.size();
    Step(30);
    EXPECT_EQ(runner->wakeFrames.size(), wakes) << "stopped tasks do not come back with reactivation";
    EXPECT_EQ(std::count(runner->wakeFrames.begin(), runner->wakeFrames.end(), 2), 0);
}

TEST_F(TaskTest, DestructionStopsTasksAndDelayedCalls) {
    int calls = 0;
    runner->StartTask(runner->Loop(0.05));
    runner->Invoke([&] { ++calls; }, 0.5f);
    Destroy(&runner->gameObject());
    // Runs for a full second, well past the 0.5 s delay, so a surviving call would have been
    // counted.
    Step(60);
    EXPECT_EQ(engine->tasks().runningCount(), 0u);
    EXPECT_EQ(calls, 0);
}

TEST_F(TaskTest, StartTaskOnInactiveObjectIsRefused) {
    runner->gameObject().SetActive(false);
    // The returned id 0 means that no task was started.
    EXPECT_EQ(runner->StartTask(runner->Loop(0.1)), 0u);
    EXPECT_TRUE(Log::Contains("Task couldn't be started because the game object 'runner' is inactive!",
                              LogLevel::Warning));
}

TEST_F(TaskTest, FixedStepsFollowTheAccumulatedFrameTime) {
    struct Case {
        double dt;
        int frames;
        int steps;
    };
    // With a fixed step of 0.02 s, one second gives 50 steps and 4 * 0.05 = 0.2 s gives 10. Three
    // frames of 0.01 s give one step, and the remaining 0.01 s waits for later frames.
    for (Case c : {Case{1.0 / 60, 60, 50}, Case{0.02, 10, 10}, Case{0.05, 4, 10}, Case{0.01, 3, 1}}) {
        runner->fixedSteps = 0;
        // Restarting keeps time accumulated in one case out of the next, and the runner is then
        // created again.
        Restart();
        runner = scene().CreateObject("r")->AddComponent<Runner>();
        scene().Begin();
        Step(c.frames, c.dt);
        EXPECT_EQ(runner->fixedSteps, c.steps) << c.dt << " x " << c.frames;
    }
}

TEST_F(TaskTest, RepeatingDelayedCallKeepsItsOvershoot) {
    int calls = 0;
    runner->Invoke([&] { ++calls; }, 0.25f, 0.25f);
    Step(600, 1.0 / 60);
    // The interval of 0.25 s is 15 frames, and 600 / 15 = 40. Slipping to 16 frames each time
    // would give 37.
    EXPECT_EQ(calls, 40);
}

}  // namespace
}  // namespace loam
