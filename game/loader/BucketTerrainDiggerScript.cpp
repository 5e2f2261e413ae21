/*
 * Polls a box at the bucket on a timed task and turns each positive check, while the vehicle
 * drives forward, into one dig at the bucket's position. A dig first looks up the local soil,
 * which picks the paint texture and stays readable through lastDugOre for the fill manager to
 * label the units it adds. The fill manager in turn stops the digging here once it reports a full
 * bucket.
 */
#include "game/loader/BucketTerrainDiggerScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Tags.h"
#include "engine/terrain/VoxelTerrain.h"
#include "game/configs/OreTextureTables.h"
#include "game/loader/DirtFilnessManagerScript.h"
#include "game/terrainvolume/TerrainVolumeManager.h"
#include "game/world/CustomOreForDiggingAreaManager.h"

namespace loam::game {

void BucketTerrainDiggerScript::OnStart() {
    if (!diggingFacility) diggingFacility = gameObject().scene().FindFirst<terrain::VoxelTerrain>();
    StartTask(TerrainCheck());
}

Task BucketTerrainDiggerScript::TerrainCheck() {
    for (;;) {
        CheckTerrain();
        co_await Wait(kCheckInterval);
    }
}

void BucketTerrainDiggerScript::CheckTerrain() {
    hitColliders = Physics::OverlapBox(transform().position() + positionOfBoxChecker, sizeOfBoxChecker,
                                       transform().rotation(), layerMask, QueryTriggers::Ignore);
    if (hitColliders.empty()) {
        isTerrainInBucketZone_ = false;
        return;
    }
    const DirtFilnessManagerScript* fill = DirtFilnessManagerScript::Existing();
    // The flag keeps its last value here: a bucket that fills up in the ground still counts as in
    // the ground until a check finds its box empty.
    if (fill && fill->isBucketFull()) return;
    isTerrainInBucketZone_ = true;
    if (vehicleController && vehicleController()) DiggerWork();
}

void BucketTerrainDiggerScript::DiggerWork() {
    // Soil and texture are updated even when there is no terrain to dig; digs_ counts only
    // requests that were sent.
    lastDugOre_ = CheckCollidersWithBoxCollider();
    textureIndex = GetTextureIndexRelatedToOre(lastDugOre_);
    terrain::VoxelTerrain* facility = diggingFacility.Get();
    if (!facility) return;
    terrain::TerrainModification m;
    m.position = transform().position();
    m.brush = brush;
    m.action = action;
    m.textureIndex = textureIndex;
    m.opacity = opacity;
    m.size = size;
    TerrainVolumeManager::WatchBucketDig(m.position, size + 1.0f);  // a dig reaches 1 m beyond its brush
    if (editAsynchronously)
        facility->ModifyAsyncBuffered(m);
    else
        facility->Modify(m);
    facility->PersistAll();
    ++digs_;
}

// Falls back to Sand without a checker collider or a matching area. Where areas overlap, the last
// one in the query's result wins.
OreType BucketTerrainDiggerScript::CheckCollidersWithBoxCollider() {
    OreType ore = OreType::Sand;
    const BoxCollider* box = customOreAreCheckerCollider.Get();
    if (!box) return ore;
    const Vector3 centre = transform().position() + box->center();
    // OverlapBox takes half extents, so a box of size 2 passes 1. Areas are found only on layers
    // in layerMask, which the terrain check shares.
    for (Collider* c : Physics::OverlapBox(centre, box->size() * 0.5f, transform().rotation(), layerMask)) {
        if (!c->gameObject().CompareTag(Tags::kCustomOreArea)) continue;
        if (auto* area = c->gameObject().GetComponent<CustomOreForDiggingAreaManager>()) ore = area->oreType;
    }
    return ore;
}

int BucketTerrainDiggerScript::GetTextureIndexRelatedToOre(OreType oreType) {
    return OreTextureTables::BucketTextureIndex(oreType);
}

void BucketTerrainDiggerScript::SaveTerrainData() {
    if (auto* f = diggingFacility.Get()) f->PersistAll();
}

void BucketTerrainDiggerScript::DeleteTerrainData() {
    if (auto* f = diggingFacility.Get()) f->DeleteAllPersistedData();
}

}  // namespace loam::game
