#pragma once
// The buried objects of the world in cells of DiggableObject::kCheckDistance on the ground plane,
// so that every frame only the objects near the player are tested: the cells around the player,
// then the exact distance (at most kCheckDistance: tested). Objects register while they are
// buried and enabled; the order inside a cell is registration order, so runs are reproducible.
//
// The player is `player` when the scene sets it, else the first active object named "Player".
// A single instance; created on first use. Main thread.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"
#include "game/utils/Singleton.h"

namespace loam::game {

class DiggableObject;

class BuriedObjectsGrid : public Singleton<BuriedObjectsGrid> {
    LOAM_COMPONENT(BuriedObjectsGrid)
public:
    Ref<Transform> player;  // set in the scene, or found by the name "Player"

    void Add(DiggableObject& object);
    void Remove(DiggableObject& object);
    size_t count() const { return count_; }

    // Every registered object at most `radius` from `center`, cell by cell (replaces `out`).
    void CollectNear(Vector3 center, float radius, std::vector<DiggableObject*>& out) const;

    // Runs the dug-out test of the objects near the player.
    void Update() override;

private:
    static long long CellKey(int x, int z) {
        return (static_cast<long long>(x) << 32) ^ static_cast<unsigned>(z);
    }
    static int CellOf(float v);
    Transform* Player();

    std::unordered_map<long long, std::vector<DiggableObject*>> cells_;
    std::vector<DiggableObject*> near_;  // reused per frame
    size_t count_ = 0;
    int64_t nextPlayerSearch_ = 0;  // frame of the next search for an unset player
};

}  // namespace loam::game
