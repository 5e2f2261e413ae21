#pragma once
// A durable append-only queue of analytics events: one JSON object per line (JSON lines),
//   {"time":"2024-05-01T12:00:00.250Z","event":"order_completed","payload":"{\"Order 3\":\"None\"}"}
// `time` is the wall-clock time of the report in UTC, `payload` the parameters' JSON text exactly
// as reported. A sender reads the lines in order (ReadAll) and forwards them.
//
// Durability: Append writes the whole line with one write() to the file opened for appending, so
// when it returns a kill of the process loses nothing of it. A background thread then flushes the
// file to the disk (fdatasync), keeping that cost off the main thread; a power cut may lose the
// last lines or leave the last one cut short. A cut line is skipped by ReadAll, and the next Append
// starts on a new line, so one damaged line never spoils the lines after it.
// Main thread (the flushing thread touches only the open file).
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace loam {

struct QueuedEvent {
    std::string time;
    std::string event;
    std::string payload;
};

class EventQueueFile {
public:
    explicit EventQueueFile(std::filesystem::path path);
    // Flushes what was appended, stops the flushing thread and closes the file.
    ~EventQueueFile();
    EventQueueFile(const EventQueueFile&) = delete;
    EventQueueFile& operator=(const EventQueueFile&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Appends one line; false (with an error logged) when the file cannot be written.
    bool Append(const QueuedEvent& event);
    // Blocks until every line appended so far is on the disk.
    void Flush();

    // Every readable line of the file, in order; nothing when there is no file. Lines that cannot
    // be read (a line cut short by a power cut) are skipped with a warning and counted.
    static std::vector<QueuedEvent> ReadAll(const std::filesystem::path& path, int* skippedLines = nullptr);
    // The current wall-clock time as "YYYY-MM-DDTHH:MM:SS.mmmZ".
    static std::string NowUtc();

private:
    bool Open();
    void SyncLoop();

    std::filesystem::path path_;
    int fd_ = -1;
    std::mutex mutex_;
    std::condition_variable wake_, synced_;
    uint64_t written_ = 0;  // lines handed to the kernel
    uint64_t durable_ = 0;  // lines known to be on the disk
    bool stop_ = false;
    std::thread syncThread_;
};

}  // namespace loam
