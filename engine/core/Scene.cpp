/*
 * Owns the game objects and drives their components through creation, enabling, start, per-frame
 * hooks and destruction. CreateComponent registers a component in the hook lists and runs
 * OnCreate; enabling queues its OnStart for RunPendingStarts. Destruction is deferred: Destroy
 * only marks and queues, and FlushDestroyed runs the hooks, expires Refs, frees memory and closes
 * the gaps. Hooks may call back into the scene, so loops work on copies of lists and flags are set
 * before the hook they guard.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace loam {

Scene::~Scene() {
    // Done in the destructor body, while the scene's members still exist for the hooks that use
    // them.
    DestroyAll();
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    auto go = std::unique_ptr<GameObject>(new GameObject(this, std::move(name)));
    GameObject* raw = go.get();
    // The slot the object is about to take in objects_; ReleaseDestroyedObjects relies on it and
    // keeps it current.
    raw->sceneIndex_ = objects_.size();
    objects_.push_back(std::move(go));
    roots_.push_back(&raw->transform_);
    if (parent) raw->transform_.SetParent(parent, false);
    // Remembered so that SpawnImpl can create the components once the whole template has been
    // built.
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

// Builds the object first and runs OnCreate afterwards, so components see the finished object in
// its final pose. Templates may spawn further objects; the depth counter leaves creation to the
// outermost call, which handles all objects in built_. Before Begin nothing is created here, as
// Begin does it.
GameObject* Scene::SpawnImpl(const ObjectTemplate& objectTemplate, Transform* parent, bool setPose,
                             Vector3 position, Quaternion rotation) {
    ++buildingDepth_;
    GameObject* go = CreateObject("", parent);
    if (objectTemplate) objectTemplate(*go);
    if (setPose) go->transform_.SetPositionAndRotation(position, rotation);
    if (--buildingDepth_ == 0) {
        // Emptied before any OnCreate runs, since a hook may spawn again and fill built_ anew.
        auto built = std::move(built_);
        built_.clear();
        if (begun_) {
            for (GameObject* o : built)
                if (o->activeInHierarchy() && !o->destroyPending_) {
                    // Copied because OnCreate may attach components and reallocate components_.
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
    // Set before the loop, so that objects spawned by an OnCreate get their components created,
    // and a nested Begin returns at once.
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
    // Runs after the loop, so an OnStart finds the components of the initially active objects
    // already created.
    RunPendingStarts();
}

void Scene::OnComponentAttached(Component* c) {
    if (creating() && c->gameObject_->activeInHierarchy()) CreateComponent(c);
}

// Callers check created_ first. The flag goes up before OnCreate so that a nested activation
// cannot create the component twice.
void Scene::CreateComponent(Component* c) {
    c->created_ = true;
    if (c->hooks_ & Component::kUpdate) updateList_.Add(c);
    if (c->hooks_ & Component::kFixedUpdate) fixedList_.Add(c);
    if (c->hooks_ & Component::kLateUpdate) lateList_.Add(c);
    // OnCreate may get the component destroyed; the Ref tells without touching freed memory.
    Ref<Component> alive(c);
    c->OnCreate();
    if (!alive || c->destroyed_) return;
    if (c->enabled_ && c->gameObject_->activeInHierarchy()) NotifyEnabled(c);
}

// enabledNotified_ pairs the hooks: OnEnable and OnDisable alternate however often the state is
// reported. OnStart is queued here, not run, and only until the component has started once.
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

// pendingStart_ prevents a second entry when a component is switched off and on before its start.
void Scene::QueueStart(Component* c) {
    if (c->pendingStart_) return;
    c->pendingStart_ = true;
    pendingStarts_.emplace_back(c);
}

// Components that were inactive so far get their delayed creation here; existing ones are only
// re-enabled. During a spawn, creation is left to SpawnImpl.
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
        // Also reached for components that were already disabled, as NotifyDisabled then does
        // nothing but return.
        tasks.StopAll(c);
    }
}

void Scene::RunPendingStarts() {
    // Starts queued by an OnStart land in the emptied member list and wait for the next call.
    auto pending = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (auto& ref : pending) {
        Component* c = ref.Get();
        if (!c) continue;
        // Cleared even if the start is skipped below, so that enabling the component later can
        // queue it again.
        c->pendingStart_ = false;
        // A component whose destruction is pending (a duplicate that removes itself at creation)
        // never starts.
        if (c->started_ || c->destroyed_ || c->destroyPending_ || c->gameObject_->destroyPending_ ||
            !c->isActiveAndEnabled())
            continue;
        // Set before the hook, so that disabling and enabling inside OnStart does not queue
        // another start.
        c->started_ = true;
        c->RefreshRunnable();
        c->OnStart();
    }
}

// index names the Component field that holds the position in this list, which lets Remove work
// without a search.
void Scene::HookList::Add(Component* c) {
    c->*index = static_cast<uint32_t>(items.size());
    items.push_back(c);
}

void Scene::HookList::Remove(Component* c) {
    const size_t i = c->*index;
    // Covers a component that is not in this list, whose index may be out of range or belong to
    // another entry.
    if (i >= items.size() || items[i] != c) return;
    // Leaves a hole instead of erasing, so a Run in progress neither skips nor repeats an entry.
    items[i] = nullptr;
    firstHole = std::min(firstHole, i);
}

// Closes the holes in order. After B leaves A, B, C, D, firstHole is 1, C moves to 1, D to 2 and
// the size becomes 3. It must not run during Run, which holds on to the old size.
void Scene::HookList::Compact() {
    if (firstHole == SIZE_MAX) return;
    size_t kept = firstHole;
    for (size_t i = firstHole; i < items.size(); ++i)
        if (Component* c = items[i]) {
            c->*index = static_cast<uint32_t>(kept);
            items[kept++] = c;
        }
    items.resize(kept);
    firstHole = SIZE_MAX;
}

void Scene::HookList::Run(void (Component::*hook)()) {
    const size_t n = items.size();  // what is added during the pass runs next time
    for (size_t i = 0; i < n; ++i) {
        // Read by index on each pass, because a hook may add entries and reallocate items.
        Component* c = items[i];
        if (c && c->runnable_) (c->*hook)();
    }
}

void Scene::RunFixedUpdate() {
    fixedList_.Run(&Component::FixedUpdate);
}
void Scene::RunUpdate() {
    updateList_.Run(&Component::Update);
}
void Scene::RunLateUpdate() {
    lateList_.Run(&Component::LateUpdate);
}

// Linear search in creation order, so the oldest of several equal names wins. Objects waiting for
// destruction are still found until the flush.
GameObject* Scene::Find(std::string_view name) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && o->activeInHierarchy() && o->name == name) return o.get();
    return nullptr;
}

GameObject* Scene::FindIncludingInactive(std::string_view name) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && o->name == name) return o.get();
    return nullptr;
}

void Scene::RemoveRoot(Transform* t) {
    std::erase(roots_, t);
}

// Repeated requests are dropped. The object keeps working until FlushDestroyed.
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
    if (c->hooks_ & Component::kUpdate) updateList_.Remove(c);
    if (c->hooks_ & Component::kFixedUpdate) fixedList_.Remove(c);
    if (c->hooks_ & Component::kLateUpdate) lateList_.Remove(c);
}

// Runs OnDisable, then OnDestroy, then drops tasks and delayed calls, so both hooks run before
// that cleanup. A component that was never created gets no hooks. The early destroyed_ flag makes
// a nested call return.
void Scene::DestroyComponentNow(Component* c) {
    if (c->destroyed_) return;
    c->runnable_ = false;
    if (c->created_) {
        NotifyDisabled(c);
        c->destroyed_ = true;
        c->OnDestroy();
        // The scene can be torn down when no engine is current.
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
    if (go->destroyed_) return;
    // Covers children reached through their parent, so a later Destroy on them is ignored.
    go->destroyPending_ = true;
    // Children first, so that a parent's OnDestroy finds none of its children alive.
    auto children = go->transform_.children();
    for (Transform* child : children)
        DestroyObjectNow(&child->gameObject());
    std::vector<Component*> comps;
    for (auto& c : go->components_)
        comps.push_back(c.get());
    for (Component* c : comps)
        DestroyComponentNow(c);
    go->destroyed_ = true;
    // Done after the hooks, which can still use Refs to this object. The memory stays until
    // ReleaseDestroyedObjects.
    go->ExpireRefs();
    go->transform_.ExpireRefs();
    for (auto& c : go->components_)
        c->ExpireRefs();
    dead_.push_back(go);
}

void Scene::ReleaseDestroyedObjects() {
    if (dead_.empty()) return;
    auto isDead = [](const Transform* t) { return t->gameObject_->destroyed_; };
    // Each list that lost an entry is closed up once, in order.
    bool rootLost = false;
    std::vector<Transform*> parents;
    size_t firstDead = objects_.size();
    for (GameObject* go : dead_) {
        Transform* parent = go->transform_.parent_;
        if (!parent)
            rootLost = true;
        else if (!parent->gameObject_->destroyed_)
            parents.push_back(parent);
        firstDead = std::min(firstDead, go->sceneIndex_);
    }
    // Sorting brings equal pointers together for unique, so a parent that lost many children is
    // scanned once.
    std::sort(parents.begin(), parents.end());
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    for (Transform* p : parents)
        std::erase_if(p->children_, isDead);
    if (rootLost) std::erase_if(roots_, isDead);
    // Slots before the first dead object stay put. With B and C dead in A, B, C, D, this starts at
    // 1, D moves to slot 1 and the size becomes 2.
    size_t kept = firstDead;
    for (size_t i = firstDead; i < objects_.size(); ++i) {
        if (objects_[i]->destroyed_) {
            (void)objects_[i].release();  // freed below, in the order the objects were destroyed
            continue;
        }
        objects_[i]->sceneIndex_ = kept;
        objects_[kept++] = std::move(objects_[i]);
    }
    objects_.resize(kept);
    // Deletion comes last, because isDead above still reads the dead objects.
    auto dead = std::move(dead_);
    dead_.clear();
    for (GameObject* go : dead)
        delete go;
}

void Scene::FlushDestroyed() {
    // Repeats because OnDestroy hooks may queue more destruction.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& ref : comps) {
            Component* c = ref.Get();
            // The Ref is null if the component was already freed.
            if (!c || c->gameObject_->destroyed_) continue;
            DestroyComponentNow(c);
            GameObject* owner = c->gameObject_;
            auto& list = owner->components_;
            auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
            if (it != list.end()) {
                // Frees the component, so c must not be used after this.
                list.erase(it);
                ++owner->componentsRevision_;
            }
        }
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        // A child destroyed along with its parent has expired Refs and is skipped here.
        for (auto& ref : objs)
            if (GameObject* go = ref.Get()) DestroyObjectNow(go);
    }
    ReleaseDestroyedObjects();
    // Safe positions matter only during a pass, so the lists are closed up once all removals are
    // done.
    updateList_.Compact();
    fixedList_.Compact();
    lateList_.Compact();
}

void Scene::DestroyAll() {
    for (Transform* r : std::vector<Transform*>(roots_))
        Destroy(&r->gameObject());
    FlushDestroyed();
    // Also catches objects that hooks created during the first flush.
    for (auto& o : objects_)
        Destroy(o.get());  // anything left unparented mid-teardown
    FlushDestroyed();
}

// Accepts null and forwards to the scene that owns the object, where the request is queued.
void Destroy(GameObject* object) {
    if (object) object->scene().Destroy(object);
}

void Destroy(Component* component) {
    if (component) component->gameObject().scene().Destroy(component);
}

}  // namespace loam
