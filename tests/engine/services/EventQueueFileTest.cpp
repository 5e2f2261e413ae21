/*
 * Exercises a queue of analytics events kept in a file, one JSON object to a line. The tests write
 * through Append, let Flush or the end of the queue's life finish the writing, then look at the
 * raw text or parse it with ReadAll. A damaged line costs only itself: ReadAll counts it, leaves
 * it out and returns the others in file order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/services/EventQueueFile.h"
#include "tests/support/EngineTest.h"

namespace loam {
namespace {

class EventQueueFileTest : public test::EngineTest {
protected:
    std::filesystem::path QueuePath() const { return dataDir / "queue.jsonl"; }
    std::string FileText() const {
        // Binary mode keeps line ends as they are, so the text can be compared byte for byte.
        std::ifstream in(QueuePath(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(EventQueueFileTest, AppendsOneJsonLinePerEventInOrder) {
    {
        EventQueueFile queue(QueuePath());
        ASSERT_TRUE(queue.Append({"2024-05-01T12:00:00.000Z", "order_completed", R"({"Order 1":"None"})"}));
        ASSERT_TRUE(queue.Append({"2024-05-01T12:00:01.500Z", "tutorial_steps", R"({"x":"y \"q\""})"}));
        queue.Flush();
    }
    // The payload is stored as a JSON string, not as a nested object, so its own quotes and
    // backslashes are escaped once more: \" in the payload becomes \\\" in the file.
    EXPECT_EQ(FileText(),
              "{\"time\":\"2024-05-01T12:00:00.000Z\",\"event\":\"order_completed\","
              "\"payload\":\"{\\\"Order 1\\\":\\\"None\\\"}\"}\n"
              "{\"time\":\"2024-05-01T12:00:01.500Z\",\"event\":\"tutorial_steps\","
              "\"payload\":\"{\\\"x\\\":\\\"y \\\\\\\"q\\\\\\\"\\\"}\"}\n");
    auto events = EventQueueFile::ReadAll(QueuePath());
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].event, "order_completed");
    // Reading undoes exactly one level of escaping, so the payload comes back as it was given to
    // Append.
    EXPECT_EQ(events[0].payload, R"({"Order 1":"None"})");
    EXPECT_EQ(events[1].time, "2024-05-01T12:00:01.500Z");
    EXPECT_EQ(events[1].payload, R"({"x":"y \"q\""})");
}

TEST_F(EventQueueFileTest, ALaterQueueOnTheSameFileAppendsAfterTheEarlierLines) {
    {
        EventQueueFile first(QueuePath());
        // There is no Flush here: the line has to be in the file once the queue is destroyed at
        // the end of this block.
        first.Append({"t1", "a", "{}"});
    }
    Restart();
    {
        EventQueueFile second(QueuePath());
        second.Append({"t2", "b", "{}"});
    }
    auto events = EventQueueFile::ReadAll(QueuePath());
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].event, "a");
    EXPECT_EQ(events[1].event, "b");
    // Two whole lines and nothing between them: a file that ends its last line gets no blank one.
    const std::string text = FileText();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
    EXPECT_EQ(text.find("\n\n"), std::string::npos) << text;
}

TEST_F(EventQueueFileTest, ALineCutShortIsSkippedAndTheNextEventStartsOnANewLine) {
    {
        // Leaves one whole line and then half a record without a line break, as an interrupted
        // write would.
        std::ofstream out(QueuePath(), std::ios::binary);
        out << R"({"time":"t1","event":"a","payload":"{}"})"
            << "\n"
            << R"({"time":"t2","event":"b","pay)";
    }
    {
        EventQueueFile queue(QueuePath());
        // The queue has to end the broken line before it writes. Otherwise this event would be
        // glued to the fragment and be lost with it.
        queue.Append({"t3", "c", "{}"});
    }
    // Drops what was logged so far, so the warning checked below can only come from ReadAll.
    Log::ClearCaptured();
    // -1 is no possible count, so a later value shows that ReadAll has set it.
    int skipped = -1;
    auto events = EventQueueFile::ReadAll(QueuePath(), &skipped);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].event, "a");
    EXPECT_EQ(events[1].event, "c");
    EXPECT_EQ(skipped, 1);
    EXPECT_TRUE(Log::Contains(
        "Analytics event queue " + QueuePath().string() + ": line 2 cannot be read and is skipped",
        LogLevel::Warning));
}

struct BadLine {
    // Used as the suffix of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* line;
};

class EventQueueBadLines : public EventQueueFileTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(EventQueueBadLines, AreSkipped) {
    {
        std::ofstream out(QueuePath(), std::ios::binary);
        // The bad line comes first, so finding the event after it shows that reading went on.
        out << GetParam().line << "\n"
            << R"({"time":"t","event":"ok","payload":"{}"})"
            << "\n";
    }
    int skipped = 0;
    auto events = EventQueueFile::ReadAll(QueuePath(), &skipped);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].event, "ok");
    EXPECT_EQ(skipped, 1);
}

// The cases run from text that is no JSON, through JSON that is no object, to an object whose
// payload is absent or is not a string.
INSTANTIATE_TEST_SUITE_P(Lines, EventQueueBadLines,
                         ::testing::Values(BadLine{"NotJson", "garbage"}, BadLine{"NotAnObject", "[1,2]"},
                                           BadLine{"NoPayload", R"({"time":"t","event":"e"})"},
                                           BadLine{"PayloadNotText",
                                                   R"({"time":"t","event":"e","payload":{}})"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventQueueFileTest, NoFileReadsAsNoEvents) {
    int skipped = -1;
    EXPECT_TRUE(EventQueueFile::ReadAll(QueuePath(), &skipped).empty());
    // The count is written even when there is no file, so callers need not set it beforehand.
    EXPECT_EQ(skipped, 0);
}

TEST_F(EventQueueFileTest, AFolderThatCannotHoldTheFileIsAnErrorNotACrash) {
    std::filesystem::create_directories(QueuePath());  // a folder where the file should be
    EventQueueFile queue(QueuePath());
    // The failure is reported by the return value and an error in the log, so a caller that
    // ignores the result loses the event without an exception.
    EXPECT_FALSE(queue.Append({"t", "e", "{}"}));
    EXPECT_TRUE(
        Log::Contains("Analytics event queue " + QueuePath().string() + " cannot be opened: Is a directory",
                      LogLevel::Error));
    queue.Flush();  // returns: nothing is pending
}

TEST(EventQueueTime, IsUtcWithMilliseconds) {
    const std::string now = EventQueueFile::NowUtc();
    // 10 characters of date, the T, 8 of time, the point, 3 digits of milliseconds and the Z make
    // 24. The check must stop the test, since fixed positions are read next.
    ASSERT_EQ(now.size(), 24u) << now;
    EXPECT_EQ(now[4], '-');
    EXPECT_EQ(now[10], 'T');
    EXPECT_EQ(now[19], '.');
    EXPECT_EQ(now.back(), 'Z');
}

}  // namespace
}  // namespace loam
