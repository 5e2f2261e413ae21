#include "game/world/SoilHeldObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/world/SoilHoldTest.h"

namespace loam::game {

void SoilHeldObject::OnStart() {
    terrain_ = gameObject().scene().FindFirst<terrain::VoxelTerrain>();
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
        lampExplosionEffect->transform().SetParent(nullptr);
        lampExplosionEffect->gameObject().SetActive(true);
        lampExplosionEffect->destroyWhenDone = true;
        lampExplosionEffect->Play();
    }
    gameObject().SetActive(false);
}

}  // namespace loam::game
