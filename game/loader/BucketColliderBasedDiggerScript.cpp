/*
 * Turns terrain contacts into dig requests: At builds a modification for a position, and
 * OnContactBegin queues one per contact point on the voxel terrain that OnStart found. DiggerWork
 * sends the same kind of request from the component's own position and asks the terrain to persist
 * afterwards. Both paths announce the spot to TerrainVolumeManager before they ask for the change.
 */
#include "game/loader/BucketColliderBasedDiggerScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Tags.h"
#include "engine/terrain/VoxelTerrain.h"
#include "game/terrainvolume/TerrainVolumeManager.h"

namespace loam::game {

namespace {
std::string Text(Vector3 v) {
    return fmt::format("({0:.2f}, {1:.2f}, {2:.2f})", v.x, v.y, v.z);
}
}  // namespace

void BucketColliderBasedDiggerScript::OnStart() {
    // A terrain assigned beforehand is kept; the scene is searched only when none is set.
    if (!diggingFacility) diggingFacility = gameObject().scene().FindFirst<terrain::VoxelTerrain>();
}

terrain::TerrainModification BucketColliderBasedDiggerScript::At(Vector3 position) const {
    terrain::TerrainModification m;
    m.position = position;
    m.brush = brush;
    m.action = action;
    m.textureIndex = 1;
    m.opacity = opacity;
    m.size = size;
    return m;
}

void BucketColliderBasedDiggerScript::OnContactBegin(const Contact& contact) {
    if (!contact.gameObject || !contact.gameObject->CompareTag(Tags::kTerrain)) return;
    // May be null: the points are still logged then, but none is announced or dug.
    terrain::VoxelTerrain* facility = diggingFacility.Get();
    for (const ContactPoint& p : contact.points) {
        Log::Info("Collision point: {0}, Normal: {1}", Text(p.point), Text(p.normal));
        if (!facility) continue;
        // The watched radius is the brush size plus 1, so the default size of 4 watches 5.
        TerrainVolumeManager::WatchBucketDig(p.point, size + 1.0f);
        facility->ModifyAsyncBuffered(At(p.point));
    }
}

void BucketColliderBasedDiggerScript::DiggerWork() {
    textureIndex = 1;
    terrain::VoxelTerrain* facility = diggingFacility.Get();
    if (!facility) return;
    TerrainVolumeManager::WatchBucketDig(transform().position(), size + 1.0f);
    if (editAsynchronously)
        facility->ModifyAsyncBuffered(At(transform().position()));
    else
        facility->Modify(At(transform().position()));
    facility->PersistAll();
}

void BucketColliderBasedDiggerScript::SaveTerrainData() {
    if (auto* f = diggingFacility.Get()) f->PersistAll();
}

void BucketColliderBasedDiggerScript::DeleteTerrainData() {
    if (auto* f = diggingFacility.Get()) f->DeleteAllPersistedData();
}

}  // namespace loam::game
