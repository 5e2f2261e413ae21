#include "engine/storage/DurableWriter.h"

#include <fcntl.h>
#include <pthread.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <fmt/format.h>

#include "engine/storage/FileOps.h"
#include "engine/storage/StorageHealth.h"
#include "engine/storage/StorageSubsystem.h"

namespace loam {
namespace fs = std::filesystem;
namespace {

fs::path WithSuffix(const fs::path& p, std::string_view suffix) {
    fs::path out = p;
    out += std::string(suffix);
    return out;
}

fs::path FolderOf(const fs::path& p) {
    return p.has_parent_path() ? p.parent_path() : fs::path(".");
}

// Writes `bytes` to `tmp` (synced when `sync`) and renames it over `path`. On any failure the
// temporary file is removed and the failed call is named.
WriteResult WriteAndRename(const fs::path& path, const fs::path& tmp, std::string_view bytes, bool sync) {
    WriteResult r;
    const int fd = fileops::OpenForWrite(tmp, O_CREAT | O_TRUNC);
    if (fd < 0) return {-fd, "create"};
    int e = fileops::WriteAll(fd, bytes);
    if (e != 0) r = {-e, "write"};
    if (r && sync && (e = fileops::Fsync(fd)) != 0) r = {-e, "sync"};
    if ((e = fileops::Close(fd)) != 0 && r) r = {-e, "write"};
    if (r && (e = fileops::Rename(tmp, path)) != 0) r = {-e, "replace"};
    if (!r) (void)fileops::Unlink(tmp);
    return r;
}

struct Job {
    fs::path path;
    std::string bytes;
    BackupPolicy backups;
    uint64_t failuresAtStart = 0;  // StorageHealth::FailureCount() when the write began
};

// The background sync queue: one thread for the whole process, one job per file (a newer
// write of a queued file replaces its bytes).
class SyncQueue {
public:
    static SyncQueue& Get() {
        static SyncQueue q;
        return q;
    }
    void Enqueue(Job job) {
        std::lock_guard lock(mutex_);
        for (auto& queued : queue_)
            if (queued.path == job.path) {
                queued = std::move(job);
                return;
            }
        queue_.push_back(std::move(job));
        wake_.notify_all();
    }
    void WaitIdle() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
    }
    ~SyncQueue() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
            wake_.notify_all();
        }
        if (thread_.joinable()) thread_.join();
    }

private:
    SyncQueue() : thread_([this] { Run(); }) {
        // A forked child has no copy of the thread: it starts its own (tests kill children).
        ::pthread_atfork(nullptr, nullptr, [] { Get().RestartInChild(); });
    }
    void RestartInChild() {
        new (&mutex_) std::mutex;
        new (&wake_) std::condition_variable;
        new (&idle_) std::condition_variable;
        busy_ = false;
        new (&thread_) std::thread([this] { Run(); });  // the parent's thread object is not ours
    }
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping with nothing left
            Job job = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
            lock.unlock();
            SyncAndBackUp(job);
            lock.lock();
            busy_ = false;
            if (queue_.empty()) idle_.notify_all();
        }
    }
    static void SyncAndBackUp(const Job& job) {
        const fs::path folder = FolderOf(job.path);
        int e = fileops::SyncFile(job.path);
        if (e == -ENOENT) return;  // removed since (a reset): nothing to keep
        if (e == 0) e = fileops::SyncFolder(folder);
        if (e != 0) {
            StorageHealth::Report({job.path, "sync", -e});
            return;
        }
        if (job.backups.keep > 0) {
            RotateBackups(job.path, job.backups);
            const fs::path bak = DurableWriter::BackupPath(job.path);
            WriteResult r = WriteAndRename(bak, WithSuffix(bak, ".tmp"), job.bytes, true);
            if (r && (e = fileops::SyncFolder(folder)) != 0) r = {-e, "sync"};
            if (!r) {
                StorageHealth::Report({bak, r.operation == "sync" ? "sync" : "back up to", r.error});
                return;
            }
        }
        StorageHealth::ReportRecoveredSince(job.failuresAtStart);
    }
    // Moves the backups one generation down when the newest is old enough to be kept.
    static void RotateBackups(const fs::path& path, const BackupPolicy& policy) {
        if (policy.keep < 2) return;
        std::error_code ec;
        const auto newest = fs::last_write_time(DurableWriter::BackupPath(path), ec);
        if (ec) return;  // no backup yet
        if (fs::file_time_type::clock::now() - newest < policy.generationAge) return;
        (void)fileops::Unlink(DurableWriter::BackupPath(path, policy.keep - 1));
        for (int g = policy.keep - 2; g >= 0; --g) {
            const int e =
                fileops::Rename(DurableWriter::BackupPath(path, g), DurableWriter::BackupPath(path, g + 1));
            if (e != 0 && e != -ENOENT)
                StorageHealth::Report({DurableWriter::BackupPath(path, g), "rotate", -e});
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

WriteResult DurableWriter::Replace(const fs::path& path, std::string_view bytes,
                                   const BackupPolicy& backups) {
    StorageSubsystem::AttachToEngine();
    const uint64_t failuresAtStart = StorageHealth::FailureCount();
    WriteResult r = WriteAndRename(path, WithSuffix(path, ".tmp"), bytes, false);
    if (!r) {
        StorageHealth::Report({path, r.operation, r.error});
        return r;
    }
    SyncQueue::Get().Enqueue({path, std::string(bytes), backups, failuresAtStart});
    return r;
}

void DurableWriter::Flush() {
    SyncQueue::Get().WaitIdle();
}

fs::path DurableWriter::BackupPath(const fs::path& path, int generation) {
    return WithSuffix(path, generation == 0 ? std::string(".bak") : fmt::format(".bak.{0}", generation));
}

std::vector<BackupInfo> DurableWriter::ListBackups(const fs::path& path) {
    std::vector<BackupInfo> out;
    for (int g = 0; g < 64; ++g) {
        std::error_code ec;
        const fs::path p = BackupPath(path, g);
        const auto t = fs::last_write_time(p, ec);
        if (ec) {
            if (g == 0) continue;  // the numbered ones may exist without a newest one
            break;
        }
        out.push_back({p, g, t});
    }
    return out;
}

}  // namespace loam
