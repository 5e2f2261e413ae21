#include "engine/terrain/TerrainWorkers.h"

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

void TerrainWorkers::Submit(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void TerrainWorkers::SubmitAll(std::vector<std::function<void()>> jobs) {
    {
        std::lock_guard lock(mutex_);
        for (auto& j : jobs)
            jobs_.push_back(std::move(j));
    }
    // One wake only: each is a system call that costs the submitting (main) thread some 10 µs;
    // a worker that leaves jobs behind wakes the next one (Loop).
    if (!jobs.empty()) wake_.notify_one();
}

void TerrainWorkers::Help() {
    for (;;) {
        std::function<void()> job;
        {
            std::lock_guard lock(mutex_);
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
}

void TerrainWorkers::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        const bool more = !jobs_.empty();
        lock.unlock();
        if (more) wake_.notify_one();
        job();
        job = nullptr;  // its captures are released here, on this thread, outside the lock
        lock.lock();
    }
}

}  // namespace loam::terrain
