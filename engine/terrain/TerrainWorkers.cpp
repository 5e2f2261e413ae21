#include "engine/terrain/TerrainWorkers.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"

namespace loam::terrain {

TerrainWorkers::TerrainWorkers(int threads) {
    for (int i = 0; i < threads; ++i)
        threads_.emplace_back([this] { Loop(); });
}

TerrainWorkers::~TerrainWorkers() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_)
        t.join();
}

void TerrainWorkers::Submit(std::function<void()> job, JobGroup* group) {
    std::vector<std::function<void()>> one;
    one.push_back(std::move(job));
    SubmitAll(std::move(one), group);
}

void TerrainWorkers::SubmitAll(std::vector<std::function<void()>> jobs, JobGroup* group) {
    if (jobs.empty()) return;
    if (group) group->remaining_.fetch_add(static_cast<int>(jobs.size()), std::memory_order_relaxed);
    if (threads_.empty()) {
        for (auto& j : jobs) {
            Entry e{std::move(j), group};
            Run(e);
        }
        return;
    }
    {
        std::lock_guard lock(mutex_);
        for (auto& j : jobs)
            jobs_.push_back({std::move(j), group});
    }
    // One wake only: each is a system call that costs the submitting (main) thread some 10 µs;
    // a worker that leaves jobs behind wakes the next one (Loop).
    wake_.notify_one();
}

void TerrainWorkers::Wait(JobGroup& group) {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Help with this group's own jobs only: anything else queued may be work that must not
        // run on this thread (background releases) or that nobody here waits for.
        auto it = jobs_.begin();
        while (it != jobs_.end() && it->group != &group)
            ++it;
        if (it == jobs_.end()) break;
        Entry entry = std::move(*it);
        jobs_.erase(it);
        lock.unlock();
        Run(entry);
        lock.lock();
    }
    finished_.wait(lock, [&] { return group.Finished(); });
}

void TerrainWorkers::Run(Entry& entry) {
    try {
        entry.job();
    } catch (const std::exception& e) {
        RecordFailure(e.what());
    } catch (...) {
        RecordFailure("unknown exception");
    }
    entry.job = nullptr;  // its captures are released here, on this thread, outside the lock
    if (entry.group && entry.group->remaining_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        // Under the lock, so that a waiter between its check and its sleep cannot miss it.
        std::lock_guard lock(mutex_);
        finished_.notify_all();
    }
}

void TerrainWorkers::RecordFailure(std::string what) {
    {
        std::lock_guard lock(failureMutex_);
        if (failed_.load(std::memory_order_relaxed)) return;
        firstFailure_ = std::move(what);
        failed_.store(true, std::memory_order_release);
    }
    Log::Error("A terrain worker job failed: {0}", FirstFailure());
}

std::string TerrainWorkers::FirstFailure() const {
    std::lock_guard lock(failureMutex_);
    return firstFailure_;
}

void TerrainWorkers::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, with nothing left
        Entry entry = std::move(jobs_.front());
        jobs_.pop_front();
        const bool more = !jobs_.empty();
        lock.unlock();
        if (more) wake_.notify_one();
        Run(entry);
        lock.lock();
    }
}

}  // namespace loam::terrain
