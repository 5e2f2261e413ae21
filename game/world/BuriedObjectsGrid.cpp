/*
 * Sorts buried objects into ground cells so that a frame tests just those near the player. Add
 * writes the cell key and index into the object, and Remove relies on them instead of the
 * position, so it finds the entry even after the object has moved. Update collects the neighbours
 * into near_, then runs their dug-out test.
 */
#include "game/world/BuriedObjectsGrid.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/world/DiggableObject.h"

namespace loam::game {

// Floors instead of truncating: half a cell below zero gives -1, where truncation would give 0 and
// make cell 0 twice as wide.
int BuriedObjectsGrid::CellOf(float v) {
    return static_cast<int>(std::floor(v / DiggableObject::kCheckDistance));
}

void BuriedObjectsGrid::Add(DiggableObject& object) {
    if (object.inGrid_) return;
    const Vector3 p = object.transform().position();
    const long long key = CellKey(CellOf(p.x), CellOf(p.z));
    auto& cell = cells_[key];
    object.inGrid_ = true;
    object.gridCell_ = key;
    object.gridIndex_ = cell.size();
    cell.push_back(&object);
    ++count_;
}

void BuriedObjectsGrid::Remove(DiggableObject& object) {
    if (!object.inGrid_) return;
    auto it = cells_.find(object.gridCell_);
    object.inGrid_ = false;
    if (it == cells_.end()) return;
    auto& cell = it->second;
    // Keep registration order within the cell: removals are rare (a dig-out, a pick-up).
    cell.erase(cell.begin() + static_cast<std::ptrdiff_t>(object.gridIndex_));
    // The entries behind the gap moved down by one: erasing index 1 of 4 turns 2 and 3 into 1 and
    // 2. Without this their next Remove would erase the wrong entry.
    for (size_t i = object.gridIndex_; i < cell.size(); ++i)
        cell[i]->gridIndex_ = i;
    if (cell.empty()) cells_.erase(it);
    --count_;
}

void BuriedObjectsGrid::CollectNear(Vector3 center, float radius, std::vector<DiggableObject*>& out) const {
    out.clear();
    const int x0 = CellOf(center.x - radius), x1 = CellOf(center.x + radius);
    const int z0 = CellOf(center.z - radius), z1 = CellOf(center.z + radius);
    const float radiusSq = radius * radius;
    // The cells ignore height, but the distance below includes it, so an object deep under
    // `center` can be left out.
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z) {
            auto it = cells_.find(CellKey(x, z));
            if (it == cells_.end()) continue;
            for (DiggableObject* object : it->second)
                if ((object->transform().position() - center).sqrMagnitude() <= radiusSq)
                    out.push_back(object);
        }
}

Transform* BuriedObjectsGrid::Player() {
    // Without a player set by the scene, look for the object named "Player" now and then.
    if (!player && Time::frameCount() >= nextPlayerSearch_) {
        // Set before the search, so a failed one is not repeated for 60 frames.
        nextPlayerSearch_ = Time::frameCount() + 60;
        if (GameObject* go = gameObject().scene().Find("Player")) player = &go->transform();
    }
    return player.Get();
}

void BuriedObjectsGrid::Update() {
    if (count_ == 0) return;
    Transform* p = Player();
    if (!p) return;
    CollectNear(p->position(), DiggableObject::kCheckDistance, near_);
    // near_ is a separate list, so a test that takes objects out of the grid cannot upset this
    // loop; inGrid_ skips those already taken out.
    for (DiggableObject* object : near_)
        if (object->inGrid_) object->CheckIfDugOut();
}

}  // namespace loam::game
