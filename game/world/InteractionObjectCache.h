#pragma once
// The targeting's lookup from the collider its ray hit to the interaction object on that
// collider's object, cached so that a step costs one map lookup. Entries hold weak handles: an
// entry whose interaction object (or collider) was destroyed is a miss and is looked up afresh, so
// a destroyed object is never selected, and a new collider at a freed address never inherits an
// old entry. Colliders without an interaction object are not cached. Main thread.
#include <cstddef>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "game/world/InteractionObjectBase.h"

namespace loam::game {

class InteractionObjectCache {
public:
    // The live interaction object of the collider's object, or null.
    InteractionObjectBase* Resolve(Collider* collider);
    size_t size() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        Ref<Collider> collider;
        Ref<InteractionObjectBase> object;
    };
    std::unordered_map<const Collider*, Entry> entries_;
};

}  // namespace loam::game
