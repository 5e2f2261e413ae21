/*
 * Burns a fuse and then blasts a crater, acting on the player and on treasures in range.
 * ActivateDynamite finds the terrain, scales the shield and starts Fuse, which waits and calls
 * Blast. Blast edits and persists the terrain, runs BlastCheck, raises the event, spawns the
 * explosion and destroys the stick. The one field `size` sets shield, crater brush and damage
 * radius, so the three stay in step.
 */
#include "game/world/DynamitScript.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/PlayerHealthManager.h"
#include "game/world/DiggableObject.h"

namespace loam::game {

void DynamitScript::ActivateDynamite() {
    // A second call would light a second fuse, and so a second blast.
    if (activated_) return;
    activated_ = true;
    diggingFacility = gameObject().scene().FindFirst<terrain::VoxelTerrain>();
    if (shieldEffectObj) {
        float own = transform().localScale().x;
        // The shield inherits the stick's scale, so that is divided out. With size 4 and a stick
        // scale of 0.5, s is 16 and the world diameter 16 * 0.5 = 8, twice the radius.
        float s = own != 0 ? 2 * size / own : 2 * size;
        shieldEffectObj->transform().SetLocalScale({s, s, s});
    }
    StartTask(Fuse());
}

Task DynamitScript::Fuse() {
    if (fireEffect) fireEffect->Play();
    if (fuseSound) fuseSound->Play();
    co_await Wait(processTime);
    Blast();
}

void DynamitScript::Blast() {
    Vector3 at = transform().position();
    // The plain soil index: the crater shows the ground's own layers. Index 1 is the gold layer
    // here, and a blast would paint every crater as a gold vein the ground does not hold.
    textureIndex = 0;
    // Without a terrain only the crater is skipped; damage and effects still follow.
    if (diggingFacility) {
        terrain::TerrainModification m;
        m.position = at;
        m.brush = brush;
        m.action = action;
        m.textureIndex = textureIndex;
        m.opacity = opacity;
        m.size = size;
        m.stalagmiteHeight = 8;
        m.stalagmiteUpsideDown = false;
        m.opacityIsTarget = false;
        if (editAsynchronously)
            diggingFacility->ModifyAsyncBuffered(m);
        else
            diggingFacility->Modify(m);
        diggingFacility->PersistAllOverSteps(1);
    }
    BlastCheck(at);
    if (fireEffect) fireEffect->Stop();
    if (fuseSound) fuseSound->Stop();
    blasted.Invoke(at, size);
    Scene& scene = gameObject().scene();
    if (explosionEffect) scene.Spawn(explosionEffect, at);
    // Comes last, since the steps above still use this object's fields and scene.
    scene.Destroy(&gameObject());
}

// Looks for player health first and a treasure second, so an object with both only loses health.
// Objects with neither are not counted: one player and one treasure with two colliders return 2.
int DynamitScript::BlastCheck(Vector3 center) {
    // One action per object: a treasure's solid and trigger colliders both overlap the sphere.
    std::unordered_set<GameObject*> done;
    int acted = 0;
    for (Collider* c : Physics::OverlapSphere(center, size, layerMask)) {
        GameObject* go = &c->gameObject();
        if (!done.insert(go).second) continue;
        if (auto* health = go->GetComponent<PlayerHealthManager>()) {
            health->MinusHealth(dynamiteDamage);
            ++acted;
        } else if (auto* dig = go->GetComponent<DiggableObject>()) {
            dig->OnDugOut();
            ++acted;
        }
    }
    return acted;
}

void DynamitScript::SaveTerrainData() {
    if (diggingFacility) diggingFacility->PersistAll();
}

void DynamitScript::DeleteTerrainData() {
    if (diggingFacility) diggingFacility->DeleteAllPersistedData();
}

}  // namespace loam::game
