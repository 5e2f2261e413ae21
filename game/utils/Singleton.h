#pragma once
// Base of the game's single-instance managers (CRTP): `class OrdersManager : public
// Singleton<OrdersManager>`. T must carry LOAM_COMPONENT(T), whose name is used in the log and
// for the object that Instance() creates.
//
// Registration: the first T to reach its at-creation handler (or the first T found or created by
// Instance(), whichever comes first) becomes the instance and is marked to survive scene loads.
// A second T destroys its whole scene object at creation; the first stays registered.
// When the registered instance is destroyed, T is marked as shut down: Instance() then logs a
// warning and answers nothing for the rest of the run (the game has one scene, so that only
// happens while the game shuts down).
//
// Statics are per T. They are reset when the Engine that they were used with is torn down, so
// each test starts fresh. Main thread; the lock guards the lookup and the lazy creation, and is
// recursive so that a manager created by Instance() may itself call Instance() at creation.
#include <mutex>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace loam::game {

template <class T>
class Singleton : public Component {
public:
    // The registered instance; found in the scene (active objects only) or created on a new
    // object named after T when there is none. Nothing after shut-down, or when no engine runs.
    static T* Instance() {
        if (_applicationIsQuitting) {
            Log::Warning("[Singleton] Instance of {0} is already destroyed.", T::kTypeName);
            return nullptr;
        }
        Engine* engine = Engine::CurrentOrNull();
        if (!engine) return nullptr;
        std::lock_guard guard(_lock);
        ResetWithEngine(*engine);
        if (!_instance) {
            if (T* found = engine->scene().template FindFirst<T>()) {
                _instance = found;
            } else {
                GameObject* object = engine->scene().CreateObject(T::kTypeName);
                // On a running scene the new component's at-creation handler runs inside
                // AddComponent and registers it; otherwise it is registered here and finds itself
                // registered when its handler runs.
                T* created = object->AddComponent<T>();
                if (!_instance) _instance = created;
            }
        }
        return _instance.Get();
    }

    // The registered instance, or the first active one in the scene; never creates one. For
    // callers to whom a missing manager means "absent" (a fresh empty manager would give them a
    // wrong answer). Nothing after shut-down, or when no engine runs.
    static T* Existing() {
        if (_applicationIsQuitting) return nullptr;
        Engine* engine = Engine::CurrentOrNull();
        if (!engine) return nullptr;
        std::lock_guard guard(_lock);
        ResetWithEngine(*engine);
        if (!_instance) _instance = engine->scene().template FindFirst<T>();
        return _instance.Get();
    }

protected:
    Singleton() = default;

    // At creation: register, or remove this duplicate (its whole object). A manager that extends
    // this handler calls it first and returns at once when this object is being destroyed.
    void OnCreate() override {
        if (Engine* engine = Engine::CurrentOrNull()) ResetWithEngine(*engine);
        T* self = static_cast<T*>(this);
        if (!_instance) _instance = self;
        if (_instance.Get() == self) {
            gameObject().dontDestroyOnLoad = true;
        } else {
            gameObject().scene().Destroy(&gameObject());
        }
    }

    // When destroyed: the registered instance marks T as shut down.
    void OnDestroy() override {
        if (_instance.Get() == static_cast<T*>(this)) _applicationIsQuitting = true;
    }

    // True when this component is not the registered instance: a duplicate that removes itself at
    // the end of the frame. Its scene-start work must not run (the engine still calls OnStart on
    // objects whose destruction is pending), so managers return from OnStart when this is true.
    bool IsDuplicate() const { return _instance.Get() != static_cast<const T*>(this); }

private:
    // Arranges, once per engine, that the statics of T are reset when that engine is torn down.
    static void ResetWithEngine(Engine& engine) {
        if (_resetRegistered) return;
        _resetRegistered = true;
        engine.OnTeardown([] {
            _instance = nullptr;
            _applicationIsQuitting = false;
            _resetRegistered = false;
        });
    }

    static inline Ref<T> _instance;
    static inline std::recursive_mutex _lock;
    static inline bool _applicationIsQuitting = false;
    static inline bool _resetRegistered = false;
};

}  // namespace loam::game
