// Fuzz target: the analytics event queue file (EventQueueFile::ReadAll) from outside bytes. The
// events read back must append to a new queue and read back the same.
#include "engine/services/EventQueueFile.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    loam::fuzz::QuietLog();
    const std::filesystem::path path = loam::fuzz::WriteScratch("events.jsonl", data, size);
    int skipped = 0;
    const std::vector<loam::QueuedEvent> events = loam::EventQueueFile::ReadAll(path, &skipped);
    if (skipped < 0) loam::fuzz::Fail("a negative count of skipped lines");
    if (events.empty()) return 0;
    const std::filesystem::path copy = path.parent_path() / "copy.jsonl";
    {
        loam::EventQueueFile queue(copy);
        for (const auto& e : events)
            if (!queue.Append(e)) loam::fuzz::Fail("an event read from a queue could not be appended");
    }
    const std::vector<loam::QueuedEvent> again = loam::EventQueueFile::ReadAll(copy);
    if (again.size() != events.size()) loam::fuzz::Fail("events were lost on their way through the queue");
    for (size_t i = 0; i < events.size(); ++i)
        if (again[i].time != events[i].time || again[i].event != events[i].event ||
            again[i].payload != events[i].payload)
            loam::fuzz::Fail("an event changed on its way through the queue");
    return 0;
}
