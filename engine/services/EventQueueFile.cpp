/*
 * Appends analytics events as JSON lines to a file and reads them back. The first Append opens the
 * file and starts a background thread. A successful append writes its line on the caller's thread,
 * then raises written_ and wakes the background thread, which calls fdatasync and moves durable_
 * up to the count it had seen. Both counters and stop_ are guarded by mutex_, and Flush waits
 * until durable_ has caught up.
 */
#include "engine/services/EventQueueFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/FileOps.h"

namespace loam {
namespace {

// True when the file is empty or its last byte ends a line.
bool EndsWithNewline(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size == 0) return true;
    char last = 0;
    return ::pread(fd, &last, 1, st.st_size - 1) == 1 && last == '\n';
}

}  // namespace

EventQueueFile::EventQueueFile(std::filesystem::path path) : path_(std::move(path)) {}

EventQueueFile::~EventQueueFile() {
    if (syncThread_.joinable()) {
        {
            // Setting stop_ under the lock keeps the thread from missing the wake-up between
            // testing its condition and going to sleep. The join comes before the close because
            // the thread still flushes fd_.
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        syncThread_.join();
    }
    if (fd_ >= 0) ::close(fd_);
}

bool EventQueueFile::Open() {
    std::error_code ec;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
    // Read and write: the last byte is read back to see whether the last line was cut short
    // (a write-only descriptor cannot be read, and every start then added a blank line).
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd_ < 0) return false;
    // A line cut short by an earlier power cut: start the next one on a fresh line.
    if (!EndsWithNewline(fd_) && fileops::WriteAll(fd_, "\n") != 0) return false;
    // Started last, since SyncLoop reads fd_ without the lock and needs it open.
    syncThread_ = std::thread([this] { SyncLoop(); });
    return true;
}

bool EventQueueFile::Append(const QueuedEvent& event) {
    nlohmann::ordered_json line;
    line["time"] = event.time;
    line["event"] = event.event;
    line["payload"] = event.payload;
    // Line breaks inside the payload are escaped by dump, so an event stays on one line; invalid
    // UTF-8 is replaced instead of throwing.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (fd_ < 0 && !Open()) {
        Log::Error("Analytics event queue {0} cannot be opened: {1}", path_.string(), std::strerror(errno));
        return false;
    }
    if (fileops::WriteAll(fd_, text) != 0) {
        Log::Error("Analytics event queue {0} cannot be written: {1}", path_.string(), std::strerror(errno));
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        ++written_;
    }
    wake_.notify_all();
    return true;
}

void EventQueueFile::Flush() {
    std::unique_lock lock(mutex_);
    // Without a running thread nothing would raise durable_, so the second condition ends the
    // wait.
    synced_.wait(lock, [this] { return durable_ >= written_ || !syncThread_.joinable(); });
}

void EventQueueFile::SyncLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || durable_ < written_; });
        // A stop with lines outstanding goes through one more flush before the thread ends.
        if (durable_ >= written_ && stop_) return;
        // Lines appended during the flush are left for the next round: with written_ at 3 here and
        // 5 afterwards, durable_ becomes 3 and the loop flushes again without sleeping.
        const uint64_t target = written_;
        lock.unlock();
        ::fdatasync(fd_);  // one flush covers every line written before it
        lock.lock();
        durable_ = target;
        synced_.notify_all();
    }
}

std::vector<QueuedEvent> EventQueueFile::ReadAll(const std::filesystem::path& path, int* skippedLines) {
    std::vector<QueuedEvent> events;
    int skipped = 0;
    std::ifstream in(path, std::ios::binary);
    std::string text;
    int lineNumber = 0;
    while (in && std::getline(in, text)) {
        ++lineNumber;
        if (text.empty()) continue;
        // With exceptions off, a broken line yields a discarded value, which fails is_object() and
        // is counted below.
        auto j = nlohmann::json::parse(text, nullptr, false);
        if (j.is_object() && j.contains("time") && j["time"].is_string() && j.contains("event") &&
            j["event"].is_string() && j.contains("payload") && j["payload"].is_string()) {
            events.push_back({j["time"], j["event"], j["payload"]});
        } else {
            ++skipped;
            Log::Warning("Analytics event queue {0}: line {1} cannot be read and is skipped", path.string(),
                         lineNumber);
        }
    }
    if (skippedLines) *skippedLines = skipped;
    return events;
}

std::string EventQueueFile::NowUtc() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    // The remainder is the part below one second: 1714564800250 ms gives 250, printed as .250.
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", &utc);
    char out[48];
    std::snprintf(out, sizeof out, "%s.%03dZ", buffer, static_cast<int>(ms));
    return out;
}

}  // namespace loam
