/*
 * Checks the tween library by running the engine in frames of chosen length and reading values,
 * callback counts and handles afterwards. The fixture makes one object and begins the scene; each
 * test then starts tweens on its transform, or on a local variable through a getter and a setter.
 * A tween advances when the engine steps, and expected values come from elapsed time over
 * duration, put through the ease. Callbacks capture test locals by reference, so stepping must
 * stay inside the test body.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIObject.h"
#include "tests/support/EngineTest.h"

namespace loam {
namespace {

class TweenTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        object = scene().CreateObject("Thing");
        scene().Begin();
    }
    void Configure(EngineConfig& cfg) override { cfg.logToFile = false; }
    // Ten default steps make one second, so the tests read frame counts as tenths of a second.
    void Step(int frames = 1, double dt = 0.1) { engine->Step(frames, dt); }
    Transform& tf() { return object->transform(); }

    GameObject* object = nullptr;
};

TEST_F(TweenTest, MovesWithTheDefaultEaseAndCompletesOnTime) {
    int completed = 0, updates = 0;
    Tween t = Tweens::LocalPosition(tf(), {10, 0, 0}, 1).OnUpdate([&] { ++updates; }).OnComplete([&] {
        ++completed;
    });
    Step(5);
    // 1 - (1 - 0.5)² is 0.75, and 0.75 of the way to 10 is 7.5.
    EXPECT_NEAR(tf().localPosition().x, 7.5f, 1e-4f);  // OutQuad at 0.5
    EXPECT_TRUE(t.IsActive());
    Step(5);
    // Compared exactly: ten additions of 0.1 can miss 1.0 by a rounding error, yet the last frame
    // must land on the end value itself.
    EXPECT_EQ(tf().localPosition().x, 10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(updates, 10);
    EXPECT_FALSE(t.IsActive());
    Step(3);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, SixtiethFramesEndOnTheFrameOfTheDuration) {
    int completed = 0;
    Tweens::Value([] { return 0.0f; }, [](float) {}, 1, 0.5f).OnComplete([&] { ++completed; });
    // 29 frames make 0.483 s, the 30th makes 0.5 s. Summed sixtieths may fall a hair short of 0.5,
    // and the tween must not need a 31st frame for that.
    engine->Step(29, 1.0 / 60);
    EXPECT_EQ(completed, 0);
    engine->Step(1, 1.0 / 60);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenFirstRuns) {
    float v = 0;
    // Getter and setter both work on v, so reading the start at the wrong moment shows: a start of
    // 0 taken at creation would give 0.1 at the end, not 0.55.
    Tweens::Value([&] { return v; }, [&](float x) { v = x; }, 1, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    Step(2);
    v = 0.5f;  // changed during the delay
    Step(4);   // the delay ends at 0.5 s, then 0.1 s of the tween from the value read then
    EXPECT_NEAR(v, 0.5f + 0.5f * 0.1f, 1e-4f);
}

TEST_F(TweenTest, YoyoLoopGoesBackAndForth) {
    tf().SetLocalScale({1, 1, 1});
    Tween t = Tweens::LocalScale(tf(), 2, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    std::vector<float> xs;
    for (int i = 0; i < 12; ++i) {
        Step();
        xs.push_back(tf().localScale().x);
    }
    const float expected[] = {1.2f, 1.4f, 1.6f, 1.8f, 2.0f, 1.8f, 1.6f, 1.4f, 1.2f, 1.0f, 1.2f, 1.4f};
    for (int i = 0; i < 12; ++i)
        EXPECT_NEAR(xs[static_cast<size_t>(i)], expected[i], 1e-4f) << i;
    EXPECT_TRUE(t.IsActive());
    // Passes ended at 0.5 s and 1.0 s; at 1.2 s the third is under way. Each direction counts as a
    // loop of its own.
    EXPECT_EQ(t.completedLoops(), 2);
}

TEST_F(TweenTest, CountedRestartLoopsCarryTheOvershoot) {
    float v = 0;
    int steps = 0, done = 0;
    Tweens::Value([&] { return 0.0f; }, [&](float x) { v = x; }, 1, 0.25f)
        .SetEase(Ease::Linear)
        .SetLoops(3)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++done; });
    Step(3);  // 0.3 s: second loop, 0.05 s in
    EXPECT_EQ(steps, 1);
    // 0.05 s of a 0.25 s loop is 0.2. A loop that restarted from zero and dropped the overshoot
    // would show 0 here.
    EXPECT_NEAR(v, 0.2f, 1e-4f);
    Step(5);  // 0.8 s: past 0.75
    // Loops end at 0.25, 0.5 and 0.75 s; the last one reports its step as well as the completion.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(v, 1);
}

TEST_F(TweenTest, EvenYoyoLoopsEndAtTheStart) {
    float v = 0;
    Tweens::Value([&] { return 0.0f; }, [&](float x) { v = x; }, 1, 0.2f).SetLoops(2, LoopType::Yoyo);
    Step(5);
    EXPECT_EQ(v, 0);
}

TEST_F(TweenTest, KillWithoutCompletionRunsNoCompletion) {
    int completed = 0, killed = 0;
    Tween t =
        Tweens::LocalPosition(tf(), {10, 0, 0}, 1).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    Step(3);
    float x = tf().localPosition().x;
    t.Kill();
    Step(10);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(tf().localPosition().x, x);
    EXPECT_FALSE(t.IsActive());
    t.Kill();  // a dead handle does nothing
    t.SetEase(Ease::InQuad).OnComplete([&] { ++completed; });
    EXPECT_EQ(killed, 1);
}

TEST_F(TweenTest, KillWithCompletionJumpsToTheEnd) {
    int completed = 0;
    Tween t = Tweens::LocalPosition(tf(), {10, 0, 0}, 1).OnComplete([&] { ++completed; });
    Step(2);
    // The jump and the completion callback happen inside this call, before another frame runs; the
    // step afterwards shows that the callback isn't repeated.
    t.Kill(true);
    EXPECT_EQ(tf().localPosition().x, 10);
    EXPECT_EQ(completed, 1);
    Step();
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, KillInsideItsOwnCallbackIsSafe) {
    int updates = 0, completed = 0;
    // Declared before the tween is made, because the callback captures the handle by reference and
    // needs it filled in by the time it first kills, during the second step.
    Tween t;
    t = Tweens::Value([] { return 0.0f; }, [](float) {}, 1, 1)
            .OnUpdate([&] {
                if (++updates == 2) t.Kill();
            })
            .OnComplete([&] { ++completed; });
    Step(20);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, UnscaledDelayedCallRunsAtTimeScaleZero) {
    Time::SetTimeScale(0);
    int unscaled = 0, scaled = 0;
    // The last argument picks the unscaled clock, which goes on at time scale 0; the next two
    // tweens use game time.
    Tweens::DelayedCall(
        0.5f, [&] { ++unscaled; }, true);
    Tweens::DelayedCall(0.5f, [&] { ++scaled; });
    Tween move = Tweens::LocalPosition(tf(), {1, 0, 0}, 0.5f);
    Step(4);
    EXPECT_EQ(unscaled, 0);
    Step(1);
    EXPECT_EQ(unscaled, 1);
    Step(20);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(tf().localPosition().x, 0);
    EXPECT_TRUE(move.IsActive());
    Time::SetTimeScale(1);
    Step(5);
    EXPECT_EQ(scaled, 1);
}

TEST_F(TweenTest, TimeIsHandedOnToTheNextTweenOfAChain) {
    // A 0.5 s slide, then a 0.3 s wait made when it ends, in 0.2 s frames: the slide ends 0.1 s into the
    // third frame; the wait takes that 0.1 s and ends in the fourth frame (0.8 s), not the fifth.
    int fired = 0;
    Tweens::LocalPosition(tf(), {1, 0, 0}, 0.5f).OnComplete([&] {
        Tweens::DelayedCall(
            0.3f, [&] { ++fired; }, true);
    });
    Step(3, 0.2);
    EXPECT_EQ(fired, 0);
    Step(1, 0.2);
    EXPECT_EQ(fired, 1);
}

TEST_F(TweenTest, HandOverConvertsBetweenClocks) {
    // A 0.2 s unscaled wait ending 0.1 s into a 0.3 s frame, at time scale 0.5: the slide made then
    // gets 0.05 s of game time in that frame.
    Time::SetTimeScale(0.5f);
    float v = 0;
    Tweens::DelayedCall(
        0.2f, [&] { Tweens::Value([&] { return v; }, [&](float x) { v = x; }, 1, 1).SetEase(Ease::Linear); },
        true);
    Step(1, 0.3);
    EXPECT_NEAR(v, 0.05f, 1e-4f);
    Time::SetTimeScale(1);
}

TEST_F(TweenTest, TweenMadeInAnUpdateCallbackStartsNextFrame) {
    float v = 0;
    bool made = false;
    Tweens::Value([] { return 0.0f; }, [](float) {}, 1, 10).OnUpdate([&] {
        if (made) return;
        made = true;
        Tweens::Value([&] { return v; }, [&](float x) { v = x; }, 1, 1).SetEase(Ease::Linear);
    });
    Step();
    // Unlike a tween made in a completion callback, this one gets no part of the current frame.
    EXPECT_EQ(v, 0);
    Step();
    EXPECT_NEAR(v, 0.1f, 1e-4f);
}

TEST_F(TweenTest, RotationShortestAndFollowingTheAngles) {
    Tweens::Rotation(tf(), Vector3{0, 270, 0}, 1).SetEase(Ease::Linear);
    Step(5);
    EXPECT_NEAR(tf().eulerAngles().y, 315, 1e-2f);  // -90 the short way, half done
    Step(5);
    Tweens::Kill(*object);
    tf().SetRotation(Quaternion::identity());
    Tweens::Rotation(tf(), Vector3{0, 270, 0}, 1, RotateMode::FollowAngles).SetEase(Ease::Linear);
    Step(5);
    EXPECT_NEAR(tf().eulerAngles().y, 135, 1e-2f);
    Step(5);
    EXPECT_NEAR(tf().eulerAngles().y, 270, 1e-2f);
    // Past a full turn: 0 → 720 passes 360 at the middle and turns twice.
    tf().SetRotation(Quaternion::identity());
    Tweens::Rotation(tf(), Vector3{0, 720, 0}, 1, RotateMode::FollowAngles).SetEase(Ease::Linear);
    Step(3);
    // 0.3 of 720 is 216. As an orientation the target equals the start, so only following the
    // angles moves anything.
    EXPECT_NEAR(tf().eulerAngles().y, 216, 1e-2f);
}

TEST_F(TweenTest, AnchoredPositionTween) {
    GameObject* c = scene().CreateObject("Canvas");
    c->AddComponent<RectTransform>();
    c->AddComponent<Canvas>();
    RectTransform* banner = CreateUIObject(scene(), "Banner", &c->transform(), {0, 400}, {600, 100});
    Tweens::AnchoredPosition(*banner, {0, 235}, 0.5f).SetEase(Ease::InQuad);
    Step(5);
    EXPECT_EQ(banner->anchoredPosition(), (Vector2{0, 235}));
}

TEST_F(TweenTest, BoundTweensEndWithTheirObject) {
    int completed = 0, killed = 0;
    Tweens::LocalPosition(tf(), {1, 0, 0}, 1).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    GameObject* other = scene().CreateObject("Other");
    // A delayed call has no target object to be bound to, so SetLink ties it to one; the position
    // tween is bound through its transform.
    Tweens::DelayedCall(1, [&] { ++completed; }).SetLink(other);
    Step(2);
    scene().Destroy(object);
    scene().Destroy(other);
    Step(20);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TweenTest, SmoothedFrameTimeStopsAtTimeScaleZero) {
    Tweens::SetUseSmoothDeltaTime(true);
    float v = 0;
    Tweens::Value([&] { return v; }, [&](float x) { v = x; }, 1, 1).SetEase(Ease::Linear);
    Step(3);  // constant frames: smoothing changes nothing
    EXPECT_NEAR(v, 0.3f, 1e-4f);
    Time::SetTimeScale(0);
    Step(3);
    EXPECT_NEAR(v, 0.3f, 1e-4f);
    Time::SetTimeScale(1);
    Step(1, 0.6);  // a long frame counts only in part
    EXPECT_GT(v, 0.3f);
    // Bounds only: counted in full, the frame would bring v to 0.9; the exact share is left open.
    EXPECT_LT(v, 0.3f + 0.6f);
}

TEST_F(TweenTest, CapacityGrowsWithAWarning) {
    Tweens::SetCapacity(2, 50);
    EXPECT_EQ(TweenManager::Get().tweenCapacity(), 2);
    EXPECT_EQ(TweenManager::Get().sequenceCapacity(), 50);
    for (int i = 0; i < 3; ++i)
        Tweens::DelayedCall(1, [] {});
    // The third tween exceeds the two reserved places. Growth keeps the tweens already running, as
    // the count of three shows.
    EXPECT_EQ(TweenManager::Get().tweenCapacity(), 4);
    EXPECT_TRUE(Log::Contains("Tween capacity raised to 4: more tweens run at once than were reserved",
                              LogLevel::Warning));
    EXPECT_EQ(Tweens::activeCount(), 3);
}

TEST_F(TweenTest, EaseByNameAndUnknownName) {
    float v = 0;
    Tween t = Tweens::Value([&] { return v; }, [&](float x) { v = x; }, 1, 1).SetEase("InQuad");
    t.SetEase("Wobbly");
    EXPECT_TRUE(Log::Contains("Unknown ease \"Wobbly\"", LogLevel::Warning));
    Step(5);
    // 0.5 squared. The unknown name only warns and leaves InQuad in force; linear would give 0.5.
    EXPECT_NEAR(v, 0.25f, 1e-4f);
}

TEST_F(TweenTest, PauseAndSnapping) {
    float v = 0;
    Tween t = Tweens::Value([&] { return v; }, [&](float x) { v = x; }, 10, 1)
                  .SetEase(Ease::Linear)
                  .SetSnapping(true);
    Step(3);
    EXPECT_EQ(v, 3);
    t.Pause();
    Step(3);
    EXPECT_EQ(v, 3);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Step(1);
    // Paused frames are not made up for: 0.4 s of running time gives 4, where 0.7 s would give 7.
    EXPECT_EQ(v, 4);
}

}  // namespace
}  // namespace loam
