#include "engine/storage/TextFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace loam {
namespace {

bool WriteFd(int fd, std::string_view content) {
    const char* p = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Writes `content` to `tmp` and renames it over `path`; fsyncs when durable.
bool ReplaceFile(const std::filesystem::path& path, std::string_view content, bool durable) {
    std::filesystem::path tmp = path;
    tmp += durable ? ".bak.tmp" : ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = WriteFd(fd, content);
    if (ok && durable) ok = ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

void SyncPath(const std::filesystem::path& p, bool directory) {
    int fd = ::open(p.c_str(), (directory ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Flushes written files to the disk and refreshes their backups, off the main thread.
class Flusher {
public:
    static Flusher& Get() {
        static Flusher f;
        return f;
    }
    void Enqueue(std::filesystem::path path, std::string content) {
        std::lock_guard lock(mutex_);
        for (auto& job : queue_)
            if (job.path == path) {  // only the newest version matters
                job.content = std::move(content);
                return;
            }
        queue_.push_back({std::move(path), std::move(content)});
        wake_.notify_all();
    }
    void WaitIdle() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
    }
    ~Flusher() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
            wake_.notify_all();
        }
        if (thread_.joinable()) thread_.join();
    }

private:
    struct Job {
        std::filesystem::path path;
        std::string content;
    };
    Flusher() : thread_([this] { Run(); }) {}
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stop_ with nothing left
            Job job = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
            lock.unlock();
            SyncPath(job.path, false);
            SyncPath(job.path.parent_path().empty() ? "." : job.path.parent_path(), true);
            ReplaceFile(TextFile::BackupPath(job.path), job.content, true);
            SyncPath(job.path.parent_path().empty() ? "." : job.path.parent_path(), true);
            lock.lock();
            busy_ = false;
            if (queue_.empty()) idle_.notify_all();
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> queue_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace

std::filesystem::path TextFile::BackupPath(const std::filesystem::path& path) {
    std::filesystem::path b = path;
    b += ".bak";
    return b;
}

bool TextFile::WriteAll(const std::filesystem::path& path, std::string_view content) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (!ReplaceFile(path, content, false)) {
        Log::Error("Cannot write {0}: {1}", path.string(), std::strerror(errno));
        return false;
    }
    Flusher::Get().Enqueue(path, std::string(content));
    // Whatever is queued reaches the disk before the engine is gone.
    static Engine* flushRegistered = nullptr;
    if (Engine* e = Engine::CurrentOrNull(); e && e != flushRegistered) {
        flushRegistered = e;
        e->OnTeardown([] {
            TextFile::Flush();
            flushRegistered = nullptr;
        });
    }
    return true;
}

std::optional<std::string> TextFile::ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

void TextFile::Flush() {
    Flusher::Get().WaitIdle();
}

}  // namespace loam
