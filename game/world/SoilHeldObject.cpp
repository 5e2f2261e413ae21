/*
 * Tracks whether an object still stands in soil through isBuried_, which starts true and is never
 * set back once cleared. OnStart clears it for an object outside the terrain's box and then hides
 * and unregisters that object itself. TestDugOut clears it when the soil lets go, but only reports
 * the change: hiding the object and playing the effect is Break's work.
 */
#include "game/world/SoilHeldObject.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/terrain/VoxelConstants.h"
#include "game/world/SoilHoldTest.h"

namespace loam::game {

void SoilHeldObject::OnStart() {
    terrain_ = gameObject().scene().FindFirst<terrain::VoxelTerrain>();
    if (!InsideWorld()) {
        const Vector3 p = transform().position();
        Log::Error("{0} at ({1:.2f}, {2:.2f}, {3:.2f}) lies outside the world; removed", gameObject().name,
                   p.x, p.y, p.z);
        // Cleared before the removal, so that a later TestDugOut returns false and the object is
        // not reported as dug out.
        isBuried_ = false;
        Break(false);
        Unregister();
    }
}

bool SoilHeldObject::InsideWorld() const {
    if (!terrain_) return true;
    const Vector3 lo = terrain_->transform().position();
    const Vector3 size =
        Vector3{static_cast<float>(terrain_->worldChunks.x), static_cast<float>(terrain_->worldChunks.y),
                static_cast<float>(terrain_->worldChunks.z)} *
        terrain::kChunkWorldSize;
    const Vector3 p = transform().position() - lo;
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && p.x >= 0 && p.z >= 0 &&
           p.y >= 0 && p.x <= size.x && p.y <= size.y && p.z <= size.z;
}

bool SoilHeldObject::TestDugOut() {
    if (!isBuried_) return false;
    const Vector3 p = transform().position();
    if (!TestSoilHold(terrain_.Get(), p, p + checkRadiusPosition, checkRadius).DugOut()) return false;
    isBuried_ = false;
    return true;
}

void SoilHeldObject::Break(bool withEffect) {
    if (withEffect && lampExplosionEffect) {
        // Unparented before the object is deactivated below, so that the effect does not go
        // inactive along with it.
        lampExplosionEffect->transform().SetParent(nullptr);
        lampExplosionEffect->gameObject().SetActive(true);
        lampExplosionEffect->destroyWhenDone = true;
        lampExplosionEffect->Play();
    }
    gameObject().SetActive(false);
}

}  // namespace loam::game
