#pragma once
// Timed tasks: C++20 coroutines that wait between rounds.
//
//   Task Blink() {
//       for (;;) { light->SetEnabled(!light->enabled()); co_await Wait(0.5f); }
//   }
//   StartTask(Blink());
//
// Awaitables: Wait(seconds) of scaled game time, WaitRealtime(seconds) of unscaled time,
// NextFrame(), NextFixedStep(), and another Task (runs it to its end first). A wait always
// suspends until a later frame, even Wait(0). Waits resume in phase 4 of the frame (after
// Update), NextFixedStep in phase 2 (after FixedUpdate), in the order they began waiting.
// A task is owned by the component that started it (Component::StartTask) and stops with
// the object's deactivation or destruction; a stopped task's frame is destroyed, running the
// destructors of its locals. An exception escaping a task is logged as an error and ends it.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace loam {

using TaskId = uint64_t;

class Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };
    struct promise_type {
        std::coroutine_handle<> continuation;
        std::exception_ptr error;
        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    Task() = default;
    explicit Task(Handle h) : h_(h) {}
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    ~Task() {
        if (h_) h_.destroy();
    }

    bool valid() const { return static_cast<bool>(h_); }
    Handle release() { return std::exchange(h_, {}); }

    // Awaiting a task runs it as a child; the awaiting task continues when it ends.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        h_.promise().continuation = parent;
        return h_;
    }
    void await_resume() const {
        if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
    }

private:
    Handle h_;
};

enum class WaitKind : uint8_t { ScaledTime, RealTime, NextFrame, NextFixedStep };

// Registers the suspended coroutine with the running engine's scheduler.
void SuspendCurrentTask(std::coroutine_handle<> h, WaitKind kind, double seconds);

struct Wait {
    explicit Wait(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const {
        SuspendCurrentTask(h, WaitKind::ScaledTime, seconds);
    }
    void await_resume() const noexcept {}
};
struct WaitRealtime {
    explicit WaitRealtime(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const {
        SuspendCurrentTask(h, WaitKind::RealTime, seconds);
    }
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { SuspendCurrentTask(h, WaitKind::NextFrame, 0); }
    void await_resume() const noexcept {}
};
struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { SuspendCurrentTask(h, WaitKind::NextFixedStep, 0); }
    void await_resume() const noexcept {}
};

}  // namespace loam
