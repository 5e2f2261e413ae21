#pragma once
// Owns every GameObject of the running game and drives their components' hooks.
//
// Building: CreateObject makes an empty object; Spawn(template, ...) makes an object with a
// template, sets its pose, and only then creates its components (OnCreate, OnEnable), so a
// template's field values are in place before creation. Until Begin(), nothing is created:
// the scene builder makes every object and sets every field, then Begin() runs every OnCreate
// in creation order, then every OnStart.
// Destroy(...) takes effect at the end of the frame (FlushDestroyed). A flush costs time in
// proportion to what it destroys (and one pass over the lists it removed something from): objects
// and per-frame lists keep an index per entry, removal leaves a hole, and the holes are closed once
// at the end of the flush. Until then the hooks that run during the flush (OnDisable, OnDestroy)
// may still find an already destroyed object in its parent's children (with no live components);
// Refs to it read null at once.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"

namespace loam {

// A function that builds an object: adds components, sets their fields, makes children.
using ObjectTemplate = std::function<void(GameObject&)>;

class Scene {
public:
    Scene() = default;
    Scene(const Scene&) = delete;
    ~Scene();

    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // World pose; parent optional.
    GameObject* Spawn(const ObjectTemplate& objectTemplate, Vector3 position = {},
                      Quaternion rotation = Quaternion::identity(), Transform* parent = nullptr);
    // As Spawn, but keeps the local pose that the template set, relative to `parent` (user-interface
    // elements: a template places its rectangle by anchors, not by a world position).
    GameObject* SpawnLocal(const ObjectTemplate& objectTemplate, Transform* parent);
    void Begin();
    bool begun() const { return begun_; }

    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Destroys every object now (engine teardown).
    void DestroyAll();

    // First component of type T in creation order, on active objects only unless includeInactive.
    template <typename T>
    T* FindFirst(bool includeInactive = false) const {
        for (auto& o : objects_) {
            if (o->destroyed_ || (!includeInactive && !o->activeInHierarchy())) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_) {
            if (o->destroyed_ || (!includeInactive && !o->activeInHierarchy())) continue;
            for (T* t : o->GetComponents<T>())
                out.push_back(t);
        }
        return out;
    }
    // First active object with this name, in creation order.
    GameObject* Find(std::string_view name) const;
    GameObject* FindIncludingInactive(std::string_view name) const;

    const std::vector<Transform*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size() - dead_.size(); }

    // Frame phases, called by Engine::Frame.
    void RunFixedUpdate();
    void RunPendingStarts();
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroyed();

private:
    friend class GameObject;
    friend class Transform;
    friend class Component;

    void AddRoot(Transform* t) { roots_.push_back(t); }
    void RemoveRoot(Transform* t);
    std::vector<Transform*>& rootsMutable() { return roots_; }

    void OnComponentAttached(Component* c);
    void CreateComponent(Component* c);
    void NotifyEnabled(Component* c);
    void NotifyDisabled(Component* c);
    void QueueStart(Component* c);
    void OnActivated(GameObject& go);    // became active in hierarchy
    void OnDeactivated(GameObject& go);  // became inactive in hierarchy
    bool creating() const { return begun_ && buildingDepth_ == 0; }
    GameObject* SpawnImpl(const ObjectTemplate& objectTemplate, Transform* parent, bool setPose,
                          Vector3 position, Quaternion rotation);
    void DestroyObjectNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void Unregister(Component* c);
    void ReleaseDestroyedObjects();

    // The components that asked for one per-frame hook; a removed entry is left null until the
    // end of the destroy flush closes the holes from `firstHole` on.
    struct HookList {
        std::vector<Component*> items;
        size_t firstHole = SIZE_MAX;
        uint32_t Component::*index;
        void Add(Component* c);
        void Remove(Component* c);
        void Compact();
        void Run(void (Component::*hook)());
    };

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    HookList updateList_{{}, SIZE_MAX, &Component::updateIndex_};
    HookList fixedList_{{}, SIZE_MAX, &Component::fixedIndex_};
    HookList lateList_{{}, SIZE_MAX, &Component::lateIndex_};
    std::vector<GameObject*> dead_;  // destroyed during this flush, in the order their hooks ran
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<GameObject*> built_;  // objects made during the outermost Spawn
    int buildingDepth_ = 0;
    bool begun_ = false;
};

// Shorthands for the running engine's scene.
void Destroy(GameObject* object);
void Destroy(Component* component);

}  // namespace loam
