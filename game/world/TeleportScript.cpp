/*
 * Polls a box for characters and moves each one found to the destination. Look runs as an endless
 * task from OnStart and hands every character to TeleportCharacter, which tries higher and higher
 * spots with Clear until the capsule fits. The character is touched only after a spot is found, so
 * a failed search changes nothing and is tried again at the next look if it is still in the box.
 */
#include "game/world/TeleportScript.h"

#include <fmt/format.h>

#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/terrain/VoxelConstants.h"
#include "engine/terrain/VoxelTerrain.h"
#include "game/player/PlayerHealthManager.h"

namespace loam::game {
namespace {

std::string Text(Vector3 v) {
    return fmt::format("({0:.2f}, {1:.2f}, {2:.2f})", v.x, v.y, v.z);
}

// Whether a capsule of that radius and full height centred at `c` is clear of the terrain: no
// solid voxel at its bottom, middle or top, and its end spheres touch no terrain surface.
bool Clear(const terrain::VoxelTerrain* terrain, Vector3 c, float radius, float height) {
    // Distance from the centre to each end sphere's centre: height 2 and radius 0.5 give 0.5, so
    // the tips lie 1 from the centre. A height below the diameter gives 0, a plain sphere.
    const float half = std::max(0.0f, height * 0.5f - radius);
    const Vector3 lo = c - Vector3{0, half, 0}, hi = c + Vector3{0, half, 0};
    // The collision is only the surface, so a capsule wholly underground would pass the sphere
    // checks; the density finds it.
    if (terrain) {
        for (Vector3 p : {lo - Vector3{0, radius, 0}, c, hi + Vector3{0, radius, 0}})
            if (terrain->DensityAt(p) <= 0) return false;
    }
    const LayerMask layer = LayerMask::FromLayer(LayerMask::NameToLayer("terrain"));
    return !Physics::CheckSphere(lo, radius, layer, QueryTriggers::Ignore) &&
           !Physics::CheckSphere(hi, radius, layer, QueryTriggers::Ignore);
}

}  // namespace

void TeleportScript::OnStart() {
    StartTask(Look());
}

Task TeleportScript::Look() {
    for (;;) {
        // A character with several colliders in the box comes up several times; the set lets it be
        // moved once per look.
        std::unordered_set<CharacterController*> moved;
        for (Collider* c : Physics::OverlapBox(transform().position(), boxSize * 0.5f, Quaternion::identity(),
                                               characterLayer)) {
            auto* character = c->gameObject().GetComponent<CharacterController>();
            if (character && moved.insert(character).second) TeleportCharacter(character);
        }
        co_await Wait(kLookInterval);
    }
}

bool TeleportScript::TeleportCharacter(CharacterController* character) {
    if (!character) return false;
    const terrain::VoxelTerrain* terrain = gameObject().scene().FindFirst<terrain::VoxelTerrain>();
    Vector3 to = teleportDestination;
    float lifted = 0;
    while (!Clear(terrain, to, character->radius(), character->height())) {
        lifted += terrain::kVoxelSize;
        // Checked before the new height is tried, so a lift of exactly kMaxLift still counts.
        if (lifted > kMaxLift) {
            Log::Error(
                "Teleport {0}: no place clear of the ground within {1} m above {2}; {3} stays where it is",
                gameObject().name, kMaxLift, Text(teleportDestination), character->gameObject().name);
            return false;
        }
        to = teleportDestination + Vector3{0, lifted, 0};
    }
    if (lifted > 0)
        Log::Warning("Teleport {0}: destination {1} is inside the ground; lifted {2} m", gameObject().name,
                     Text(teleportDestination), lifted);
    character->SetEnabled(false);
    character->transform().SetPosition(to);
    character->SetEnabled(true);
    // Comes after the move: the fall then starts at the new height, and the drop from the old one
    // does not count.
    if (auto* health = character->gameObject().GetComponent<PlayerHealthManager>()) health->ResetFallHeight();
    Log::Info("{0} был телепортирован в {1}", character->gameObject().name, Text(to));
    return true;
}

}  // namespace loam::game
