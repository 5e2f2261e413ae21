/*
 * Keeps one process-wide plan that decides which file operation is made to fail, which hook runs
 * first and what gets logged. Tests change the plan; the file layer asks Check about each
 * operation and hands Record a description of it. The public calls lock the plan's mutex
 * themselves and it is not recursive, so none may be made while it is held.
 */
#include "engine/storage/FaultInjection.h"

#include <array>
#include <mutex>

namespace loam {
namespace {

struct Plan {
    std::mutex mutex;
    // One counter per FileOp value, indexed by its cast, so a new value needs a larger array.
    std::array<int, 8> seen{};
    FileOp op = FileOp::Open;
    int failAt = 0;  // 0: nothing armed
    int error = 0;
    bool sticky = false;
    int injected = 0;
    bool recording = false;
    std::function<void(FileOp)> hook;
    std::vector<RecordedOp> recorded;
};
Plan& State() {
    static Plan p;
    return p;
}
// Once a test has used the seam, every file call goes through it (so that Count sees them all);
// the game never calls it.
void UpdateActive(Plan&) {
    FaultInjection::active.store(true, std::memory_order_relaxed);
}

}  // namespace

void FaultInjection::FailNth(FileOp op, int n, int error, bool sticky) {
    Plan& p = State();
    std::lock_guard lock(p.mutex);
    p.op = op;
    // Stored as an absolute count: with 3 writes seen, n = 2 gives 5, so the fifth write fails,
    // and when sticky the sixth too.
    p.failAt = p.seen[static_cast<size_t>(op)] + n;
    p.error = error;
    p.sticky = sticky;
    UpdateActive(p);
}

void FaultInjection::Clear() {
    Plan& p = State();
    std::lock_guard lock(p.mutex);
    p.failAt = 0;
    p.seen = {};
    p.hook = nullptr;
    p.injected = 0;
    UpdateActive(p);
}

int FaultInjection::Count(FileOp op) {
    Plan& p = State();
    std::lock_guard lock(p.mutex);
    return p.seen[static_cast<size_t>(op)];
}

int FaultInjection::Injected() {
    Plan& p = State();
    std::lock_guard lock(p.mutex);
    return p.injected;
}

void FaultInjection::StartRecording() {
    Plan& p = State();
    std::lock_guard lock(p.mutex);
    p.recording = true;
    p.recorded.clear();
    UpdateActive(p);
}

std::vector<RecordedOp> FaultInjection::StopRecording() {
    Plan& p = State();
    std::lock_guard lock(p.mutex);
    p.recording = false;
    UpdateActive(p);
    return std::move(p.recorded);
}

void FaultInjection::SetHook(std::function<void(FileOp)> hook) {
    Plan& p = State();
    std::lock_guard lock(p.mutex);
    p.hook = std::move(hook);
    UpdateActive(p);
}

int FaultInjection::Check(FileOp op) {
    Plan& p = State();
    std::function<void(FileOp)> hook;
    {
        std::lock_guard lock(p.mutex);
        hook = p.hook;
    }
    // Runs unlocked, on a copy, so the hook may call FaultInjection itself. It also runs before
    // the count: FailNth(op, 1) from inside it hits this very operation.
    if (hook) hook(op);
    std::lock_guard lock(p.mutex);
    const int n = ++p.seen[static_cast<size_t>(op)];
    if (p.failAt == 0 || op != p.op) return 0;
    if (n == p.failAt || (p.sticky && n > p.failAt)) {
        ++p.injected;
        return -p.error;
    }
    return 0;
}

void FaultInjection::Record(RecordedOp op) {
    Plan& p = State();
    std::lock_guard lock(p.mutex);
    if (p.recording) p.recorded.push_back(std::move(op));
}

bool FaultInjection::Recording() {
    Plan& p = State();
    std::lock_guard lock(p.mutex);
    return p.recording;
}

}  // namespace loam
