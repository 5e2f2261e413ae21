/*
 * Runs coroutine tasks and delayed callbacks against the game clocks. Starting a task resumes it
 * at once; a wait parks its handle in waiting_ under the root's id, and the frame phases take due
 * entries out and pass them to Resume, which drops a root that has ended or been told to stop.
 * Tasks and callbacks may start or stop others while running, so roots are looked up by id and
 * loops work on copies.
 */
#include "engine/core/TaskScheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace loam {
namespace {
// A wait ends when less than this remains, so that frame times rounded to whole
// microseconds never cost a frame (1/60 s is not a whole number of microseconds).
constexpr int64_t kWaitToleranceMicros = 100;
}  // namespace

std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle h) noexcept {
    // Returning the parent's handle continues it without nesting another resume(). A root has no
    // continuation, so the no-op handle gives control back to Resume.
    if (auto c = h.promise().continuation) return c;
    return std::noop_coroutine();
}

void SuspendCurrentTask(std::coroutine_handle<> h, WaitKind kind, double seconds) {
    Engine::Current().tasks().Suspend(h, kind, seconds);
}

TaskScheduler::~TaskScheduler() {
    StopEverything();
}

// The task runs up to its first wait before this returns, so the id of one that never waits is
// already dropped. Ids begin at 1, which leaves 0 to mean that nothing was started.
TaskId TaskScheduler::Start(Component* owner, Task task) {
    if (!task.valid()) return 0;
    auto root = std::make_unique<Root>();
    root->id = ++nextId_;
    root->handle = task.release();
    root->owner = owner;
    TaskId id = root->id;
    Task::Handle h = root->handle;
    roots_.push_back(std::move(root));
    Resume(id, h);
    return id;
}

TaskScheduler::Root* TaskScheduler::FindRoot(TaskId id) {
    for (auto& r : roots_)
        if (r->id == id) return r.get();
    return nullptr;
}

bool TaskScheduler::IsRunning(TaskId id) const {
    return std::any_of(roots_.begin(), roots_.end(),
                       [id](const auto& r) { return r->id == id && !r->stopRequested; });
}

// h may belong to an awaited child, so the end is judged by the root's handle. An id whose root is
// gone is ignored, which covers a task stopped by another one earlier in the same due list.
void TaskScheduler::Resume(TaskId rootId, std::coroutine_handle<> h) {
    Root* root = FindRoot(rootId);
    if (!root || root->stopRequested) return;
    root->running = true;
    // A stack, because a task can start another from its own body; Suspend charges a wait to the
    // innermost one.
    runningStack_.push_back(rootId);
    h.resume();
    runningStack_.pop_back();
    root = FindRoot(rootId);  // the vector may have grown while the task ran
    root->running = false;
    if (root->stopRequested) {
        DropRoot(rootId);
    } else if (root->handle.done()) {
        Finish(rootId);
    }
}

// A child's exception is rethrown in its awaiting parent, so only one that escaped the root is
// logged here, before DropRoot destroys the promise holding it.
void TaskScheduler::Finish(TaskId rootId) {
    Root* root = FindRoot(rootId);
    if (root->handle.promise().error) {
        try {
            std::rethrow_exception(root->handle.promise().error);
        } catch (const std::exception& e) {
            Log::Error("Task stopped by an error: {0}", e.what());
        } catch (...) {
            Log::Error("Task stopped by an unknown error");
        }
    }
    DropRoot(rootId);
}

void TaskScheduler::DropRoot(TaskId rootId) {
    std::erase_if(waiting_, [rootId](const Waiting& w) { return w.root == rootId; });
    auto it = std::find_if(roots_.begin(), roots_.end(), [rootId](const auto& r) { return r->id == rootId; });
    if (it == roots_.end()) return;
    Task::Handle h = (*it)->handle;
    // Erased before the frame is destroyed, because destructors of the task's locals can call back
    // into the scheduler.
    roots_.erase(it);
    h.destroy();  // destroys awaited child tasks with it
}

void TaskScheduler::Stop(TaskId id) {
    Root* root = FindRoot(id);
    if (!root) return;
    // A coroutine may be destroyed only while suspended, so a running one is flagged and Resume
    // drops it.
    if (root->running) {
        root->stopRequested = true;  // destroyed when it suspends
        std::erase_if(waiting_, [id](const Waiting& w) { return w.root == id; });
    } else {
        DropRoot(id);
    }
}

void TaskScheduler::StopAll(const Component* owner) {
    std::vector<TaskId> ids;
    for (auto& r : roots_)
        if (r->owner == owner) ids.push_back(r->id);
    for (TaskId id : ids)
        Stop(id);
}

void TaskScheduler::StopEverything() {
    std::vector<TaskId> ids;
    for (auto& r : roots_)
        ids.push_back(r->id);
    for (TaskId id : ids)
        Stop(id);
    delayed_.clear();
}

void TaskScheduler::Suspend(std::coroutine_handle<> h, WaitKind kind, double seconds) {
    assert(!runningStack_.empty() && "a wait outside a task started with StartTask");
    TaskId rootId = runningStack_.back();
    Root* root = FindRoot(rootId);
    if (root && root->stopRequested) return;  // it will be destroyed when control returns
    Waiting w{rootId, h, kind, 0, Time::frameCount()};
    if (kind == WaitKind::ScaledTime) w.wakeMicros = Time::timeMicros() + Time::ToMicros(seconds);
    if (kind == WaitKind::RealTime) w.wakeMicros = Time::unscaledTimeMicros() + Time::ToMicros(seconds);
    // Fixed-step waits count steps instead of frames: a stamp of 7 is due once ResumeFixedStep has
    // raised the counter to 8.
    if (kind == WaitKind::NextFixedStep) w.stamp = fixedSteps_;
    waiting_.push_back(w);
}

void TaskScheduler::ResumeFixedStep() {
    ++fixedSteps_;
    std::vector<Waiting> due;
    // Due entries leave waiting_ before any task resumes, since a resumed task may append a new
    // wait to it.
    std::erase_if(waiting_, [&](const Waiting& w) {
        if (w.kind != WaitKind::NextFixedStep || w.stamp >= fixedSteps_) return false;
        due.push_back(w);
        return true;
    });
    for (const Waiting& w : due)
        Resume(w.root, w.handle);
}

void TaskScheduler::ResumeFrame() {
    const int64_t frame = Time::frameCount();
    const int64_t now = Time::timeMicros();
    const int64_t realNow = Time::unscaledTimeMicros();
    std::vector<Waiting> due;
    std::erase_if(waiting_, [&](const Waiting& w) {
        if (w.stamp >= frame) return false;  // began waiting during this frame
        bool ready = false;
        switch (w.kind) {
            case WaitKind::ScaledTime:
                // Three frames of 16,666 µs make 49,998, which with the tolerance ends a 50,000 µs
                // wait on the third frame, not the fourth.
                ready = now + kWaitToleranceMicros >= w.wakeMicros;
                break;
            case WaitKind::RealTime:
                ready = realNow + kWaitToleranceMicros >= w.wakeMicros;
                break;
            case WaitKind::NextFrame:
                ready = true;
                break;
            case WaitKind::NextFixedStep:
                ready = false;
                break;
        }
        if (ready) due.push_back(w);
        return ready;
    });
    for (const Waiting& w : due)
        Resume(w.root, w.handle);
}

void TaskScheduler::AddDelayedCall(Component* owner, std::function<void()> fn, double delay, double repeat,
                                   bool unscaled) {
    auto d = std::make_shared<Delayed>();
    d->owner = owner;
    if (owner) d->life = owner->lifeToken();
    d->fn = std::move(fn);
    int64_t now = unscaled ? Time::unscaledTimeMicros() : Time::timeMicros();
    d->dueMicros = now + Time::ToMicros(delay);
    d->repeatMicros = repeat > 0 ? Time::ToMicros(repeat) : 0;
    d->unscaled = unscaled;
    delayed_.push_back(std::move(d));
}

void TaskScheduler::CancelDelayedCalls(const Component* owner) {
    // The flag matters as well as the erasure: a RunDelayedCalls in progress holds the same
    // entries in its snapshot and skips flagged ones.
    for (auto& d : delayed_)
        if (d->owner == owner) d->cancelled = true;
    std::erase_if(delayed_, [](const auto& d) { return d->cancelled; });
}

void TaskScheduler::RunDelayedCalls() {
    auto snapshot = delayed_;
    for (auto& d : snapshot) {
        if (d->cancelled || (d->owner && d->life.expired())) {
            d->cancelled = true;
            continue;
        }
        int64_t now = d->unscaled ? Time::unscaledTimeMicros() : Time::timeMicros();
        if (now + kWaitToleranceMicros < d->dueMicros) continue;
        if (d->repeatMicros > 0) {
            // A call due at 1,000,000 with a repeat of 100,000 that runs at 1,016,000 is next due
            // at 1,100,000. One pass makes at most one call per entry, so calls missed in a long
            // frame follow in later passes.
            d->dueMicros += d->repeatMicros;  // keeps the overshoot: no drift
        } else {
            d->cancelled = true;
        }
        d->fn();
    }
    std::erase_if(delayed_, [](const auto& d) { return d->cancelled; });
}

}  // namespace loam
