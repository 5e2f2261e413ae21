#pragma once
// Runs the timed tasks and delayed calls of one engine. Owned by Engine; components reach it
// through Component::StartTask / Invoke.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace loam {

class Component;

class TaskScheduler {
public:
    TaskScheduler() = default;
    ~TaskScheduler();

    TaskId Start(Component* owner, Task task);
    void Stop(TaskId id);
    void StopAll(const Component* owner);
    bool IsRunning(TaskId id) const;
    size_t runningCount() const { return roots_.size(); }

    void AddDelayedCall(Component* owner, std::function<void()> fn, double delay, double repeat,
                        bool unscaled);
    void CancelDelayedCalls(const Component* owner);

    // Frame phases.
    void ResumeFixedStep();  // phase 2, after FixedUpdate
    void ResumeFrame();      // phase 4, after Update: time waits and NextFrame
    void RunDelayedCalls();  // phase 4, after the tasks
    void StopEverything();

    // Called by the awaitables.
    void Suspend(std::coroutine_handle<> h, WaitKind kind, double seconds);

private:
    struct Root {
        TaskId id;
        Task::Handle handle;
        const Component* owner;
        bool running = false;
        bool stopRequested = false;
    };
    struct Waiting {
        TaskId root;
        std::coroutine_handle<> handle;
        WaitKind kind;
        int64_t wakeMicros;  // for time waits
        int64_t stamp;       // frame or fixed-step count at suspension
    };
    struct Delayed {
        const Component* owner;
        std::weak_ptr<LifeToken> life;
        std::function<void()> fn;
        int64_t dueMicros;
        int64_t repeatMicros;
        bool unscaled;
        bool cancelled = false;
    };

    Root* FindRoot(TaskId id);
    void Resume(TaskId root, std::coroutine_handle<> h);
    void Finish(TaskId root);
    void DropRoot(TaskId root);

    std::vector<std::unique_ptr<Root>> roots_;
    std::vector<Waiting> waiting_;
    std::vector<std::shared_ptr<Delayed>> delayed_;
    std::vector<TaskId> runningStack_;
    TaskId nextId_ = 0;
    int64_t fixedSteps_ = 0;
};

}  // namespace loam
