/*
 * Checks what the MetricsAnalytics calls send and log, how round times are rounded, and what
 * outlives a restart. Most tests put a recorder in place of the analytics service and compare the
 * event name and the exact JSON text it was handed, then look for the same text in the captured
 * log. The rounding cases need no engine and run as plain values. The event file test installs no
 * recorder, so its events go to the queue file, which is read back at the end.
 */
#include "game/analytics/MetricsAnalytics.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/services/EventQueueFile.h"
#include "engine/services/QueuedEventAnalytics.h"
#include "engine/services/Services.h"
#include "engine/storage/Preferences.h"
#include "game/analytics/Analytics.h"
#include "tests/game/analytics/RecordingEventAnalytics.h"
#include "tests/support/CaseName.h"
#include "tests/support/EngineTest.h"

namespace loam::game {
namespace {

using test::RecordingEventAnalytics;
using test::ReportedEvent;

class MetricsAnalyticsTest : public test::EngineTest {
protected:
    // The base set-up comes first, so that the recorder is the service installed last and receives
    // the events.
    void SetUp() override {
        EngineTest::SetUp();
        InstallRecorder();
    }
    void InstallRecorder() {
        auto r = std::make_unique<RecordingEventAnalytics>();
        // Kept before ownership moves away with r; the tests may use it only while this service
        // stays installed.
        recorder = r.get();
        Services::InstallEventAnalytics(std::move(r));
    }
    RecordingEventAnalytics* recorder = nullptr;
};

// The call is held as a function because the cases are built before any fixture exists; it runs
// inside the test body, when SetUp has already installed the recorder.
struct EventCase {
    const char* name;
    std::function<void()> send;
    ReportedEvent expected;
};

class EventPayloads : public MetricsAnalyticsTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(EventPayloads, HaveOneMemberWhoseValueIsNone) {
    GetParam().send();
    // An ASSERT, because the next check indexes the list and must not run on an empty one.
    ASSERT_EQ(recorder->events.size(), 1u);
    EXPECT_EQ(recorder->events[0], GetParam().expected);
    // The log line repeats the sent name and payload, so order 12 is logged as order_completed :
    // {"Order 12":"None"} between the colour tags.
    const std::string line = "<color=green>[Analytics] >> " + GetParam().expected.name + " : " +
                             GetParam().expected.payload + "</color>";
    // Exactly one line: sending an event logs its echo and nothing besides.
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_EQ(Log::Captured()[0].text, line);
    EXPECT_EQ(Log::Captured()[0].level, LogLevel::Info);
}

// The first member of a case becomes the end of the test's name, so it must be unique here and
// hold only letters, digits or underscores. TruckBought passes a name with quotes in it, which
// must come out escaped for the payload to stay valid JSON.
INSTANTIATE_TEST_SUITE_P(
    Events, EventPayloads,
    ::testing::Values(EventCase{"OrderCompleted12",
                                [] { MetricsAnalytics::OnOrderCompleted(12); },
                                {"order_completed", R"({"Order 12":"None"})"}},
                      EventCase{"OrderCompleted3",
                                [] { MetricsAnalytics::OnOrderCompleted(3); },
                                {"order_completed", R"({"Order 3":"None"})"}},
                      EventCase{"TutorialStart",
                                [] { MetricsAnalytics::OnTutorialStepStart(1, "Start"); },
                                {"tutorial_steps", R"({"tutorialStep1_Start":"None"})"}},
                      EventCase{"TutorialGreeting",
                                [] { MetricsAnalytics::OnTutorialStepStart(2, "GreetingStep"); },
                                {"tutorial_steps", R"({"tutorialStep2_GreetingStep":"None"})"}},
                      EventCase{"OrderAccepted",
                                [] { MetricsAnalytics::OnOrderAccepted(7); },
                                {"order_accepted", R"({"Order 7":"None"})"}},
                      EventCase{"RoundStart",
                                [] { MetricsAnalytics::OnRoundStart(5); },
                                {"round_start", R"({"5":"None"})"}},
                      EventCase{"TruckBought",
                                [] { MetricsAnalytics::OnTruckBought("Big \"Red\""); },
                                {"truck_bought", R"({"Big \"Red\"":"None"})"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MetricsAnalyticsTest, TheBuilderSendsEveryParameterOnceInTheOrderFirstSet) {
    // Parameter a is set twice: it keeps its first place but takes the later value, so a is 3 and
    // still stands before b.
    Brindle::Analytics::Analytics::Key("custom").Param("a", "1").Param("b", "2").Param("a", "3").Send();
    ASSERT_EQ(recorder->events.size(), 1u);
    EXPECT_EQ(recorder->events[0], (ReportedEvent{"custom", R"({"a":"3","b":"2"})"}));
    EXPECT_TRUE(
        Log::Contains(R"(<color=green>[Analytics] >> custom : {"a":"3","b":"2"}</color>)", LogLevel::Info));
}

TEST_F(MetricsAnalyticsTest, ABuilderWithoutParametersSendsAnEmptyObject) {
    Brindle::Analytics::Analytics::Key("empty").Send();
    ASSERT_EQ(recorder->events.size(), 1u);
    EXPECT_EQ(recorder->events[0].payload, "{}");
}

TEST_F(MetricsAnalyticsTest, LogEchoesKeyAndValueBetweenTheColourTags) {
    MetricsAnalytics::Log("k", "v");
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_EQ(Log::Captured()[0].text, "<color=green>[Analytics] >> k : v</color>");
    // Log writes to the log alone; nothing reaches the service.
    EXPECT_TRUE(recorder->events.empty());
}

struct RoundTimeCase {
    float start, end;
    int expected;
};
// Printed in test names and failure messages.
inline void PrintTo(const RoundTimeCase& c, std::ostream* os) {
    *os << c.start << " to " << c.end << " s";
}

class RoundTime : public ::testing::TestWithParam<RoundTimeCase> {};

TEST_P(RoundTime, RoundsTheElapsedTimeUpToTensOfSeconds) {
    const auto [start, end, expected] = GetParam();
    EXPECT_EQ(MetricsAnalytics::RoundTime(start, end), expected) << start << " -> " << end;
}

INSTANTIATE_TEST_SUITE_P(Cases, RoundTime,
                         ::testing::Values(RoundTimeCase{0, 25, 30}, RoundTimeCase{0, 20, 20},
                                           RoundTimeCase{25, 0, 20}, RoundTimeCase{0, 0, 0},
                                           RoundTimeCase{0, 0.5f, 10}, RoundTimeCase{100, 101, 10},
                                           RoundTimeCase{0, 9.99f, 10}, RoundTimeCase{0, 10.01f, 20},
                                           RoundTimeCase{3, 0, 0}),
                         loam::test::CaseName{});

TEST_F(MetricsAnalyticsTest, RoundStartCountIsThePreference) {
    EXPECT_EQ(MetricsAnalytics::RoundStartCount(), 0);
    MetricsAnalytics::SetRoundStartCount(4);
    EXPECT_EQ(Preferences::GetInt("RoundStartCount"), 4);
    // The restart shows that the count is read from stored preferences and not from a variable of
    // the old run.
    Restart();
    EXPECT_EQ(MetricsAnalytics::RoundStartCount(), 4);
}

TEST_F(MetricsAnalyticsTest, StartGameTimeIsAPlainValue) {
    MetricsAnalytics::SetStartGameTime(12.5f);
    EXPECT_FLOAT_EQ(MetricsAnalytics::StartGameTime(), 12.5f);
    // Set back to 0 so that 12.5 does not carry over into later tests of the same process.
    MetricsAnalytics::SetStartGameTime(0);
}

// With the stand-in service: the queue file keeps every event across a restart of the game.
class EventFileTest : public test::EngineTest {};

TEST_F(EventFileTest, TheQueuedEventsSurviveARestart) {
    MetricsAnalytics::OnTutorialStepStart(1, "Start");
    MetricsAnalytics::OnOrderCompleted(1);
    Restart();
    MetricsAnalytics::OnOrderCompleted(2);
    Restart();
    const auto events = EventQueueFile::ReadAll(dataDir / QueuedEventAnalytics::kQueueFileName);
    // Two events from before the first restart and one from after it, oldest first: a new run
    // appends to the file and does not start it afresh.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].event, "tutorial_steps");
    EXPECT_EQ(events[0].payload, R"({"tutorialStep1_Start":"None"})");
    EXPECT_EQ(events[1].event, "order_completed");
    EXPECT_EQ(events[1].payload, R"({"Order 1":"None"})");
    EXPECT_EQ(events[2].payload, R"({"Order 2":"None"})");
    for (const auto& e : events)
        EXPECT_EQ(e.time.size(), 24u) << e.time;
}

}  // namespace
}  // namespace loam::game
