/*
 * Keeps the process's storage failures in one State behind a mutex. Report counts and queues a
 * failure and marks saving as failing; Poll later takes the queue and raises the event on its
 * caller's thread. ReportRecoveredSince ends the failing run, after which the next failure is
 * logged again. Log lines are written after the mutex is released.
 */
#include "engine/storage/StorageHealth.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"

namespace loam {
namespace {

struct State {
    std::mutex mutex;
    std::optional<StorageFailure> first;
    std::vector<StorageFailure> pending;
    bool failing = false;
    uint64_t failures = 0;  // reported since the engine started
    // Poll invokes this without holding the mutex.
    Event<const StorageFailure&> failed;
};
State& S() {
    static State s;
    return s;
}

}  // namespace

bool StorageFailure::spaceOrIo() const {
    return error == ENOSPC || error == EDQUOT || error == EIO || error == EROFS || error == EFBIG;
}

std::string StorageFailure::Describe() const {
    return "Cannot " + operation + " " + path.string() + ": " + std::strerror(error);
}

std::string StorageFailure::PlayerMessage() const {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return "Could not save: disk full";
        case EROFS:
        case EACCES:
        case EPERM:
            return "Could not save: storage is read-only";
        default:
            return "Could not save: storage error";
    }
}

// Three failures in a row write one log line, from the first, but add three to the count and queue
// three events.
void StorageHealth::Report(StorageFailure failure) {
    bool log = false;
    {
        State& s = S();
        std::lock_guard lock(s.mutex);
        // Stays set after a recovery; Reset clears it.
        if (!s.first) s.first = failure;
        log = !s.failing;
        s.failing = true;
        ++s.failures;
        s.pending.push_back(failure);
    }
    if (log) Log::Error("{0}", failure.Describe());
}

uint64_t StorageHealth::FailureCount() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.failures;
}

void StorageHealth::ReportRecovered() {
    ReportRecoveredSince(std::nullopt);
}

// A write that began at count 4 and ends at count 5 changes nothing. With nullopt the comparison
// is skipped and the failing state is cleared.
void StorageHealth::ReportRecoveredSince(std::optional<uint64_t> failuresAtStart) {
    bool log = false;
    {
        State& s = S();
        std::lock_guard lock(s.mutex);
        // A write that began before the last failure proves nothing about it.
        if (failuresAtStart && *failuresAtStart != s.failures) return;
        log = s.failing;
        s.failing = false;
    }
    if (log) Log::Warning("Saving works again");
}

std::optional<StorageFailure> StorageHealth::FirstFailure() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.first;
}

bool StorageHealth::Healthy() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return !s.failing;
}

Event<const StorageFailure&>& StorageHealth::failed() {
    return S().failed;
}

void StorageHealth::Poll() {
    std::vector<StorageFailure> pending;
    {
        State& s = S();
        std::lock_guard lock(s.mutex);
        if (s.pending.empty()) return;
        // Swapping the queue out lets handlers run unlocked, so one that calls Report does not
        // deadlock; its failure waits for the next Poll.
        pending.swap(s.pending);
    }
    for (const auto& f : pending)
        S().failed.Invoke(f);
}

void StorageHealth::Reset() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.first.reset();
    s.pending.clear();
    s.failing = false;
    s.failures = 0;
    s.failed.Clear();
}

}  // namespace loam
