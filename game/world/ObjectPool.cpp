/*
 * Hands out inactive objects from a list of weak handles and spawns another when none is free.
 */
#include "game/world/ObjectPool.h"

#include <algorithm>

namespace loam::game {

GameObject* ObjectPool::Make(Scene& scene) {
    // The lambda holds its own copy of the template and hides the object as its last step.
    ObjectTemplate hidden = [t = objectTemplate_](GameObject& go) {
        t(go);
        go.SetActive(false);
    };
    GameObject* go = scene.Spawn(hidden);
    objects_.emplace_back(go);
    return go;
}

void ObjectPool::Prewarm(Scene& scene, int count) {
    if (!objectTemplate_) return;
    // The count is a total: with 3 objects present, a count of 5 makes 2 more.
    for (int i = size(); i < count; ++i)
        Make(scene);
}

GameObject* ObjectPool::Take(Scene& scene, Vector3 position, Quaternion rotation) {
    if (!objectTemplate_) return nullptr;
    // Dead handles go first, so the search below can dereference its entries without a null check.
    std::erase_if(objects_, [](const Ref<GameObject>& o) { return !o || o->destroyPending(); });
    GameObject* free = nullptr;
    const size_t n = objects_.size();
    for (size_t i = 0; i < n && !free; ++i) {
        // With 4 objects and the cursor at 3, the search visits 3, 0, 1, 2; finding 0 free moves
        // the cursor to 1. The modulo also wraps a cursor left too high by the erase.
        GameObject* o = objects_[(cursor_ + i) % n].Get();
        if (!o->activeSelf()) {
            free = o;
            cursor_ = (cursor_ + i + 1) % n;
        }
    }
    if (!free) free = Make(scene);
    if (free->transform().parent()) free->transform().SetParent(nullptr);
    free->transform().SetPositionAndRotation(position, rotation);
    return free;
}

int ObjectPool::inUse() const {
    return static_cast<int>(std::count_if(objects_.begin(), objects_.end(),
                                          [](const Ref<GameObject>& o) { return o && o->activeSelf(); }));
}

}  // namespace loam::game
