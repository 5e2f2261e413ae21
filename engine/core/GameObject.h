#pragma once
// A scene object: a name, a layer, a tag, active state, a Transform and components.
// Created and owned by its Scene (Scene::CreateObject / Spawn); destroyed with Scene::Destroy.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace loam {

class Scene;

class GameObject : public Object {
public:
    ~GameObject() override;

    std::string name;
    int layer = 0;  // 0..31, see the physics layer table
    std::string tag = "Untagged";
    bool CompareTag(std::string_view t) const { return tag == t; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs OnDisable (and stops timed tasks) / OnCreate, OnEnable for the whole subtree.
    void SetActive(bool active);
    // Set by Scene::Destroy until the end of the frame.
    bool destroyPending() const { return destroyPending_; }
    // Kept across scene loads; the game has one scene, so this only records the wish.
    bool dontDestroyOnLoad = false;

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);

    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    // This object first, then its children depth-first in sibling order. Inactive objects are
    // skipped unless includeInactive (this object itself is searched either way).
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (includeInactive || c->gameObject().activeInHierarchy())
                if (auto* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object first, then its ancestors.
    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Changes whenever a component is added to or removed from components() (never repeats within
    // the object's life): caches of component pointers are keyed on it, since a count stays the
    // same when one component is swapped for another.
    uint64_t componentsRevision() const { return componentsRevision_; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    GameObject(Scene* scene, std::string name);

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        for (T* t : GetComponents<T>())
            out.push_back(t);
        for (Transform* c : transform_.children())
            if (includeInactive || c->gameObject().activeInHierarchy())
                c->gameObject().CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> c, uint8_t hooks);
    void OnParentChanged();
    void RefreshActiveInHierarchy();

    Scene* scene_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    uint64_t componentsRevision_ = 0;
    size_t sceneIndex_ = 0;  // position in the scene's object list
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    // Its components are destroyed and its Refs read null; freed at the end of the destroy flush.
    bool destroyed_ = false;
};

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from loam::Component");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    uint8_t hooks = 0;
    // Only components that override a hook are visited for it.
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) hooks |= Component::kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
        hooks |= Component::kFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
        hooks |= Component::kLateUpdate;
    Attach(std::move(c), hooks);
    return raw;
}

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace loam
