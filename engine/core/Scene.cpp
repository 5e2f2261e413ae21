#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace loam {

Scene::~Scene() {
    DestroyAll();
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    auto go = std::unique_ptr<GameObject>(new GameObject(this, std::move(name)));
    GameObject* raw = go.get();
    objects_.push_back(std::move(go));
    roots_.push_back(&raw->transform_);
    if (parent) raw->transform_.SetParent(parent, false);
    if (buildingDepth_ > 0) built_.push_back(raw);
    return raw;
}

GameObject* Scene::Spawn(const ObjectTemplate& objectTemplate, Vector3 position, Quaternion rotation,
                         Transform* parent) {
    return SpawnImpl(objectTemplate, parent, true, position, rotation);
}

GameObject* Scene::SpawnLocal(const ObjectTemplate& objectTemplate, Transform* parent) {
    return SpawnImpl(objectTemplate, parent, false, {}, Quaternion::identity());
}

GameObject* Scene::SpawnImpl(const ObjectTemplate& objectTemplate, Transform* parent, bool setPose,
                             Vector3 position, Quaternion rotation) {
    ++buildingDepth_;
    GameObject* go = CreateObject("", parent);
    if (objectTemplate) objectTemplate(*go);
    if (setPose) go->transform_.SetPositionAndRotation(position, rotation);
    if (--buildingDepth_ == 0) {
        auto built = std::move(built_);
        built_.clear();
        if (begun_) {
            for (GameObject* o : built)
                if (o->activeInHierarchy() && !o->destroyPending_) {
                    std::vector<Component*> comps;
                    for (auto& c : o->components_)
                        comps.push_back(c.get());
                    for (Component* c : comps)
                        if (!c->created_) CreateComponent(c);
                }
        }
    }
    return go;
}

void Scene::Begin() {
    if (begun_) return;
    begun_ = true;
    std::vector<GameObject*> snapshot;
    for (auto& o : objects_)
        snapshot.push_back(o.get());
    for (GameObject* o : snapshot) {
        if (!o->activeInHierarchy()) continue;
        std::vector<Component*> comps;
        for (auto& c : o->components_)
            comps.push_back(c.get());
        for (Component* c : comps)
            if (!c->created_ && !c->destroyPending_) CreateComponent(c);
    }
    RunPendingStarts();
}

void Scene::OnComponentAttached(Component* c) {
    if (creating() && c->gameObject_->activeInHierarchy()) CreateComponent(c);
}

void Scene::CreateComponent(Component* c) {
    c->created_ = true;
    if (c->hooks_ & Component::kUpdate) updateList_.push_back(c);
    if (c->hooks_ & Component::kFixedUpdate) fixedList_.push_back(c);
    if (c->hooks_ & Component::kLateUpdate) lateList_.push_back(c);
    Ref<Component> alive(c);
    c->OnCreate();
    if (!alive || c->destroyed_) return;
    if (c->enabled_ && c->gameObject_->activeInHierarchy()) NotifyEnabled(c);
}

void Scene::NotifyEnabled(Component* c) {
    if (c->enabledNotified_) return;
    c->enabledNotified_ = true;
    c->OnEnable();
    if (!c->started_) QueueStart(c);
}

void Scene::NotifyDisabled(Component* c) {
    if (!c->enabledNotified_) return;
    c->enabledNotified_ = false;
    c->OnDisable();
}

void Scene::QueueStart(Component* c) {
    if (c->pendingStart_) return;
    c->pendingStart_ = true;
    pendingStarts_.emplace_back(c);
}

void Scene::OnActivated(GameObject& go) {
    if (!begun_) return;
    std::vector<Component*> comps;
    for (auto& c : go.components_)
        comps.push_back(c.get());
    for (Component* c : comps) {
        if (c->destroyed_) continue;
        if (!c->created_) {
            if (buildingDepth_ == 0) CreateComponent(c);
        } else if (c->enabled_) {
            NotifyEnabled(c);
        }
    }
}

void Scene::OnDeactivated(GameObject& go) {
    if (!begun_) return;
    std::vector<Component*> comps;
    for (auto& c : go.components_)
        comps.push_back(c.get());
    TaskScheduler& tasks = Engine::Current().tasks();
    for (Component* c : comps) {
        if (!c->created_ || c->destroyed_) continue;
        NotifyDisabled(c);
        tasks.StopAll(c);
    }
}

void Scene::RunPendingStarts() {
    auto pending = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (auto& ref : pending) {
        Component* c = ref.Get();
        if (!c) continue;
        c->pendingStart_ = false;
        // A component whose destruction is pending (a duplicate that removes itself at creation)
        // never starts.
        if (c->started_ || c->destroyed_ || c->destroyPending_ || c->gameObject_->destroyPending_ ||
            !c->isActiveAndEnabled())
            continue;
        c->started_ = true;
        c->RefreshRunnable();
        c->OnStart();
    }
}

void Scene::RunList(std::vector<Component*>& list, void (Component::*hook)()) {
    const size_t n = list.size();  // what is added during the pass runs next time
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c && c->runnable_) (c->*hook)();
    }
}

void Scene::RunFixedUpdate() {
    RunList(fixedList_, &Component::FixedUpdate);
}
void Scene::RunUpdate() {
    RunList(updateList_, &Component::Update);
}
void Scene::RunLateUpdate() {
    RunList(lateList_, &Component::LateUpdate);
}

GameObject* Scene::Find(std::string_view name) const {
    for (auto& o : objects_)
        if (o->activeInHierarchy() && o->name == name) return o.get();
    return nullptr;
}

GameObject* Scene::FindIncludingInactive(std::string_view name) const {
    for (auto& o : objects_)
        if (o->name == name) return o.get();
    return nullptr;
}

void Scene::RemoveRoot(Transform* t) {
    std::erase(roots_, t);
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->destroyPending_) return;
    object->destroyPending_ = true;
    destroyObjects_.emplace_back(object);
}

void Scene::Destroy(Component* component) {
    if (!component || component->destroyPending_) return;
    component->destroyPending_ = true;
    destroyComponents_.emplace_back(component);
}

void Scene::Unregister(Component* c) {
    auto clear = [c](std::vector<Component*>& list) {
        for (auto& e : list)
            if (e == c) e = nullptr;
    };
    if (c->hooks_ & Component::kUpdate) clear(updateList_);
    if (c->hooks_ & Component::kFixedUpdate) clear(fixedList_);
    if (c->hooks_ & Component::kLateUpdate) clear(lateList_);
    listsDirty_ = true;
}

void Scene::DestroyComponentNow(Component* c) {
    if (c->destroyed_) return;
    c->runnable_ = false;
    if (c->created_) {
        NotifyDisabled(c);
        c->destroyed_ = true;
        c->OnDestroy();
        if (Engine* e = Engine::CurrentOrNull()) {
            e->tasks().StopAll(c);
            e->tasks().CancelDelayedCalls(c);
        }
        Unregister(c);
    }
    c->destroyed_ = true;
    c->runnable_ = false;
}

void Scene::DestroyObjectNow(GameObject* go) {
    // Children first, so that a parent's OnDestroy still sees nothing half-gone of itself.
    auto children = go->transform_.children();
    for (Transform* child : children)
        DestroyObjectNow(&child->gameObject());
    std::vector<Component*> comps;
    for (auto& c : go->components_)
        comps.push_back(c.get());
    for (Component* c : comps)
        DestroyComponentNow(c);
    go->transform_.DetachFromParent();
    go->destroyPending_ = true;
    auto it = std::find_if(objects_.begin(), objects_.end(), [go](auto& o) { return o.get() == go; });
    if (it != objects_.end()) objects_.erase(it);
}

void Scene::FlushDestroyed() {
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& ref : comps) {
            Component* c = ref.Get();
            if (!c) continue;
            DestroyComponentNow(c);
            GameObject* owner = c->gameObject_;
            auto& list = owner->components_;
            auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
            if (it != list.end()) {
                list.erase(it);
                ++owner->componentsRevision_;
            }
        }
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& ref : objs)
            if (GameObject* go = ref.Get()) DestroyObjectNow(go);
    }
    if (listsDirty_) {
        for (auto* list : {&updateList_, &fixedList_, &lateList_})
            std::erase(*list, nullptr);
        listsDirty_ = false;
    }
}

void Scene::DestroyAll() {
    for (Transform* r : std::vector<Transform*>(roots_))
        Destroy(&r->gameObject());
    FlushDestroyed();
    for (auto& o : objects_)
        Destroy(o.get());  // anything left unparented mid-teardown
    FlushDestroyed();
}

void Destroy(GameObject* object) {
    if (object) object->scene().Destroy(object);
}

void Destroy(Component* component) {
    if (component) component->gameObject().scene().Destroy(component);
}

}  // namespace loam
