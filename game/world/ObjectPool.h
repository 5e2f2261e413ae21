#pragma once
// A pool of objects made from one template, for things that appear and disappear many times in a
// session (soil pieces, poured-soil markers): an object that is hidden (inactive) is free and is
// handed out again, so a long session does not pile up objects.
//
// Take gives an inactive object posed at the given place; the caller sets it up and then
// activates it (its components are created, or re-enabled, at that moment, so their start-up
// work sees the set-up). Objects made by the pool start inactive: the template runs, the pool
// hides the object before any of its components is created.
//
// Main thread. The pool does not own its objects (the scene does); destroyed ones are dropped.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace loam::game {

class ObjectPool {
public:
    ObjectPool() = default;
    explicit ObjectPool(ObjectTemplate objectTemplate) : objectTemplate_(std::move(objectTemplate)) {}

    void SetTemplate(ObjectTemplate objectTemplate) { objectTemplate_ = std::move(objectTemplate); }
    bool hasTemplate() const { return static_cast<bool>(objectTemplate_); }

    // Makes `count` hidden objects now (at scene start), so that play takes from them.
    void Prewarm(Scene& scene, int count);
    // A hidden object at (position, rotation) at the top of the hierarchy; null without a template.
    GameObject* Take(Scene& scene, Vector3 position, Quaternion rotation);

    // Objects made so far (hidden or in use).
    int size() const { return static_cast<int>(objects_.size()); }
    // Objects in use (active).
    int inUse() const;

private:
    GameObject* Make(Scene& scene);

    ObjectTemplate objectTemplate_;
    std::vector<Ref<GameObject>> objects_;
    size_t cursor_ = 0;  // where the search for a free object starts (round robin)
};

}  // namespace loam::game
