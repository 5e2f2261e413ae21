#pragma once
// Base of all behaviour. A component belongs to one GameObject and overrides the hooks it
// needs; the engine calls them on the main thread:
//   OnCreate()   once, when the component first exists on an active object: at Scene::Begin for
//                the scene's objects (creation order), right after Scene::Spawn has built and posed
//                a spawned object, at AddComponent on a live active object, or when an inactive
//                object is first activated. Siblings exist, but may not have run OnCreate yet.
//   OnEnable()   after OnCreate, and whenever the component becomes enabled on an active object.
//   OnStart()    once, before the component's first Update, when it is enabled and active; every
//                component of the scene has run OnCreate by then.
//   Update() / FixedUpdate() / LateUpdate()   each frame / fixed step / after Update, only for
//                enabled components of active objects. Only components that override a hook are
//                visited for it.
//   OnDisable()  when it stops being enabled-and-active (also before destruction).
//   OnDestroy()  once, when it is destroyed, if OnCreate ran.
//   OnContactBegin(contact)  physics contact begin, delivered after the physics step.
// Put LOAM_COMPONENT(ClassName) first in the class body to give the type its readable name.
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace loam {

class GameObject;
class Transform;
struct Contact;

class Component : public Object {
public:
    static constexpr const char* kTypeName = "Component";
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    virtual const char* TypeName() const { return kTypeName; }

    template <typename T>
    T* GetComponent() const;

    // Starts a timed task owned by this component. It runs at once up to its first wait (a task
    // with no wait finishes inside this call). It stops when the object is deactivated or
    // destroyed. Refused with a warning when the object is inactive.
    TaskId StartTask(Task task);
    void StopTask(TaskId id);
    void StopAllTasks();
    // Calls fn after `delay` seconds of scaled time (or unscaled), then every `repeat` seconds
    // when repeat > 0. Cancelled when the component is destroyed.
    void Invoke(std::function<void()> fn, float delay, float repeat = 0, bool unscaled = false);
    void CancelInvoke();

    // Hooks: called by the engine only.
    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnContactBegin(const Contact&) {}

    bool created() const { return created_; }
    bool started() const { return started_; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Scene;
    enum HookBits : uint8_t { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4 };

    GameObject* gameObject_ = nullptr;
    uint8_t hooks_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool pendingStart_ = false;
    bool destroyPending_ = false;
    bool destroyed_ = false;
    bool enabledNotified_ = false;  // OnEnable has run without a matching OnDisable
    // started, enabled, not destroyed, object active: the per-frame lists test only this.
    bool runnable_ = false;
    // Positions in the scene's update, fixed-update and late-update lists (valid while listed).
    uint32_t updateIndex_ = 0, fixedIndex_ = 0, lateIndex_ = 0;
    void RefreshRunnable();
};

}  // namespace loam

#define LOAM_COMPONENT(Type)                        \
public:                                             \
    static constexpr const char* kTypeName = #Type; \
    const char* TypeName() const override {         \
        return kTypeName;                           \
    }                                               \
                                                    \
private:
