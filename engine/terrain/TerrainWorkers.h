#pragma once
// The terrain's one pool of worker threads (meshing, collision, generation). Jobs run in any
// order. Work somebody waits for is submitted in a JobGroup: Wait(group) runs queued jobs of
// that group on the calling thread, then sleeps until the group's last job has finished, so the
// waiting thread never runs somebody else's work. Background jobs (no group) run on the workers
// only; nobody waits for them. A submission wakes one sleeping worker; a worker that takes a job
// and leaves others queued wakes the next, so the submitting thread makes one wake-up call at
// most.
//
// A job that throws does not end the process: the exception is caught where the job ran, the
// first failure is kept (FirstFailure) and logged as an error, and the job counts as finished.
// The submitter sees the job's own results missing.
//
// Threads: Submit, Wait and the queries from any thread; a group is waited for by one thread.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace loam::terrain {

// A count of unfinished jobs that one thread waits for.
class JobGroup {
public:
    JobGroup() = default;
    JobGroup(const JobGroup&) = delete;
    JobGroup& operator=(const JobGroup&) = delete;
    bool Finished() const { return remaining_.load(std::memory_order_acquire) == 0; }

private:
    friend class TerrainWorkers;
    std::atomic<int> remaining_{0};
};

class TerrainWorkers {
public:
    // threads <= 0: no worker threads; every job then runs at once on the submitting thread
    // (background jobs included).
    explicit TerrainWorkers(int threads);
    ~TerrainWorkers();  // runs what is still queued, then joins
    TerrainWorkers(const TerrainWorkers&) = delete;
    TerrainWorkers& operator=(const TerrainWorkers&) = delete;

    int ThreadCount() const { return static_cast<int>(threads_.size()); }
    // Queues jobs under one lock and wakes the workers once. With a group they count in it (the
    // group must outlive them); without, they are background work.
    void SubmitAll(std::vector<std::function<void()>> jobs, JobGroup* group = nullptr);
    void Submit(std::function<void()> job, JobGroup* group = nullptr);
    // Runs the group's queued jobs on this thread, then waits for the rest of them.
    void Wait(JobGroup& group);

    // The first job failure ("" while none), and whether one happened.
    [[nodiscard]] bool Failed() const { return failed_.load(std::memory_order_acquire); }
    [[nodiscard]] std::string FirstFailure() const;

private:
    struct Entry {
        std::function<void()> job;
        JobGroup* group;
    };
    void Loop();
    void Run(Entry& entry);  // the job, its failure caught, then its group's count
    void RecordFailure(std::string what);

    std::mutex mutex_;
    std::condition_variable wake_;      // workers: a job was queued or stopping
    std::condition_variable finished_;  // waiters: a group's last job finished
    std::deque<Entry> jobs_;
    bool stop_ = false;
    std::vector<std::thread> threads_;

    mutable std::mutex failureMutex_;
    std::atomic<bool> failed_{false};
    std::string firstFailure_;
};

}  // namespace loam::terrain
