#pragma once
// Owns every GameObject of the running game and drives their components' hooks.
//
// Building: CreateObject makes an empty object; Spawn(template, ...) makes an object with a
// template, sets its pose, and only then creates its components (OnCreate, OnEnable), so a
// template's field values are in place before creation. Until Begin(), nothing is created:
// the scene builder makes every object and sets every field, then Begin() runs every OnCreate
// in creation order, then every OnStart.
// Destroy(...) takes effect at the end of the frame (FlushDestroyed).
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
            if (!includeInactive && !o->activeInHierarchy()) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_) {
            if (!includeInactive && !o->activeInHierarchy()) continue;
            for (T* t : o->GetComponents<T>())
                out.push_back(t);
        }
        return out;
    }
    // First active object with this name, in creation order.
    GameObject* Find(std::string_view name) const;
    GameObject* FindIncludingInactive(std::string_view name) const;

    const std::vector<Transform*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }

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
    static void RunList(std::vector<Component*>& list, void (Component::*hook)());

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    std::vector<Component*> updateList_, fixedList_, lateList_;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<GameObject*> built_;  // objects made during the outermost Spawn
    int buildingDepth_ = 0;
    bool begun_ = false;
    bool listsDirty_ = false;
};

// Shorthands for the running engine's scene.
void Destroy(GameObject* object);
void Destroy(Component* component);

}  // namespace loam
