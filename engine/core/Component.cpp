/*
 * Keeps a component's state flags in step and hands its timed work to the engine's TaskScheduler,
 * with the component as owner so that it can all be cancelled together. SetEnabled brings
 * runnable_ up to date before it notifies the scene.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace loam {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_->activeInHierarchy();
}

void Component::RefreshRunnable() {
    // A cached result: it has to be computed again whenever one of these inputs changes, or the
    // per-frame lists act on a stale value.
    runnable_ = started_ && enabled_ && !destroyed_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    RefreshRunnable();
    // Until the component is created, only the flags change and the scene is not notified.
    if (!created_ || destroyed_) return;
    Scene& scene = gameObject_->scene();
    if (enabled && gameObject_->activeInHierarchy()) scene.NotifyEnabled(this);
    if (!enabled) scene.NotifyDisabled(this);
}

TaskId Component::StartTask(Task task) {
    // Tests the object and not enabled_, so a disabled component on an active object can still
    // start tasks.
    if (!gameObject_->activeInHierarchy() || destroyed_) {
        Log::Warning("Task couldn't be started because the game object '{0}' is inactive!",
                     gameObject_->name);
        return 0;
    }
    return Engine::Current().tasks().Start(this, std::move(task));
}

void Component::StopTask(TaskId id) {
    Engine::Current().tasks().Stop(id);
}
void Component::StopAllTasks() {
    Engine::Current().tasks().StopAll(this);
}

void Component::Invoke(std::function<void()> fn, float delay, float repeat, bool unscaled) {
    Engine::Current().tasks().AddDelayedCall(this, std::move(fn), delay, repeat, unscaled);
}

void Component::CancelInvoke() {
    Engine::Current().tasks().CancelDelayedCalls(this);
}

}  // namespace loam
