/*
 * Resolves a collider to its interaction object through a map keyed by address, checking the
 * stored weak handles before a hit is trusted.
 */
#include "game/world/InteractionObjectCache.h"

#include "engine/core/GameObject.h"

namespace loam::game {

InteractionObjectBase* InteractionObjectCache::Resolve(Collider* collider) {
    if (!collider) return nullptr;
    if (auto it = entries_.find(collider); it != entries_.end()) {
        if (it->second.collider.Get() == collider && it->second.object) return it->second.object.Get();
        // The stale entry must go first, since emplace does not replace an existing key.
        entries_.erase(it);  // destroyed since: look it up afresh
    }
    auto* object = collider->gameObject().GetComponent<InteractionObjectBase>();
    if (object) entries_.emplace(collider, Entry{collider, object});
    return object;
}

}  // namespace loam::game
