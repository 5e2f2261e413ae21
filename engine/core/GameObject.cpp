/*
 * Attaches components and carries the active state down the transform tree. SetActive and a parent
 * change both lead to RefreshActiveInHierarchy, which updates the cached state, notifies the scene
 * and then descends to the children.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

namespace loam {

GameObject::GameObject(Scene* scene, std::string n) : name(std::move(n)), scene_(scene), transform_(this) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> c, uint8_t hooks) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->hooks_ = hooks;
    components_.push_back(std::move(c));
    ++componentsRevision_;
    scene_->OnComponentAttached(raw);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() {
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    Transform* p = transform_.parent();
    bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    // An unchanged result ends the descent, as children depend on this object only through
    // activeInHierarchy_.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Done before the scene is notified, so runnable_ already matches the new state by then.
    for (auto& c : components_)
        c->RefreshRunnable();
    if (now)
        scene_->OnActivated(*this);
    else
        scene_->OnDeactivated(*this);
    auto children = transform_.children();  // hooks may re-parent
    for (Transform* c : children)
        c->gameObject().RefreshActiveInHierarchy();
}

}  // namespace loam
