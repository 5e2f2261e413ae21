#pragma once
// A few worker threads for chunk meshing. Jobs run in any order; whoever submits waits on its
// own completion counters. A submission wakes one sleeping worker; a worker that takes a job and
// leaves others queued wakes the next, so the submitting thread makes one wake-up call at most.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace loam::terrain {

class TerrainWorkers {
public:
    explicit TerrainWorkers(int threads);
    ~TerrainWorkers();
    TerrainWorkers(const TerrainWorkers&) = delete;
    TerrainWorkers& operator=(const TerrainWorkers&) = delete;

    int ThreadCount() const { return static_cast<int>(threads_.size()); }
    void Submit(std::function<void()> job);
    // Queues several jobs under one lock and wakes the workers once.
    void SubmitAll(std::vector<std::function<void()>> jobs);
    // Runs queued jobs on the calling thread until the queue is empty (used while waiting).
    void Help();

private:
    void Loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace loam::terrain
