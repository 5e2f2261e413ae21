/*
 * Keeps two running sums from the terrain's reports: one takes increases from anywhere, the other
 * those from chunks recently marked by a bucket dig. Attach connects both hooks and stores the
 * terrain's origin, which WatchBucketDig needs to turn world positions into chunk coordinates. A
 * dig has to be watched before its rebuild is reported, or its volume misses the bucket's sum. All
 * state is static.
 */
#include "game/terrainvolume/TerrainVolumeManager.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/terrain/VoxelTerrain.h"

namespace loam::game {

float TerrainVolumeManager::lastSavedVolume = 0;
float TerrainVolumeManager::bucketVolume = 0;
std::map<terrain::ChunkCoord, long long> TerrainVolumeManager::watchedUntilFrame_;
Vector3 TerrainVolumeManager::terrainOrigin_;

namespace {
// Both ends are excluded: 9.9 counts, 0 and 10 do not.
bool Counted(float v) {
    return v > 0 && v < 10;
}
}  // namespace

void TerrainVolumeManager::AddVolume(float currentVolume) {
    if (Counted(currentVolume)) lastSavedVolume += currentVolume;
}

void TerrainVolumeManager::MinusVolume(float currentVolume) {
    lastSavedVolume -= currentVolume;
}

void TerrainVolumeManager::AddChunkVolume(terrain::ChunkCoord chunk, float currentVolume) {
    if (!Counted(currentVolume)) return;
    auto it = watchedUntilFrame_.find(chunk);
    if (it == watchedUntilFrame_.end()) return;
    // The last frame is included: a chunk watched at frame 100 counts through frame 110, and a
    // report at 111 drops the entry.
    if (it->second < Time::frameCount()) {
        watchedUntilFrame_.erase(it);
        return;
    }
    bucketVolume += currentVolume;
}

void TerrainVolumeManager::WatchBucketDig(Vector3 position, float reach) {
    // One voxel more: a changed voxel on a face layer is read by the neighbour, whose own voxels
    // do not change (its count, and so its report, stays the same).
    const float r = std::max(0.0f, reach) + terrain::kVoxelSize;
    const Vector3 lo = (position - Vector3{r, r, r} - terrainOrigin_) / terrain::kChunkWorldSize;
    const Vector3 hi = (position + Vector3{r, r, r} - terrainOrigin_) / terrain::kChunkWorldSize;
    const long long now = Time::frameCount();
    const long long until = now + kWatchFrames;
    // Entries otherwise go only when their own chunk reports late, so chunks that never report
    // again would pile up.
    if (watchedUntilFrame_.size() > 64)
        std::erase_if(watchedUntilFrame_, [now](const auto& e) { return e.second < now; });
    // floor, not a plain cast, because chunks lie on both sides of the origin: -0.2 belongs to
    // chunk -1, while a cast would give 0. Watching a chunk again just moves its end frame later.
    for (int x = static_cast<int>(std::floor(lo.x)); x <= static_cast<int>(std::floor(hi.x)); ++x)
        for (int y = static_cast<int>(std::floor(lo.y)); y <= static_cast<int>(std::floor(hi.y)); ++y)
            for (int z = static_cast<int>(std::floor(lo.z)); z <= static_cast<int>(std::floor(hi.z)); ++z)
                watchedUntilFrame_[{x, y, z}] = until;
}

float TerrainVolumeManager::TakeBucketVolume() {
    const float v = bucketVolume;
    bucketVolume = 0;
    return v;
}

void TerrainVolumeManager::Attach(terrain::VoxelTerrain& terrain) {
    terrain.volumeHook = [](float d) { AddVolume(d); };
    terrain.chunkVolumeHook = [](terrain::ChunkCoord c, float d) { AddChunkVolume(c, d); };
    terrainOrigin_ = terrain.transform().position();
    // The sums and watches are static and outlive the engine, so without this reset a later run
    // would start with old volume.
    if (Engine* engine = Engine::CurrentOrNull())
        engine->OnTeardown([] {
            lastSavedVolume = 0;
            bucketVolume = 0;
            watchedUntilFrame_.clear();
            terrainOrigin_ = {};
        });
}

}  // namespace loam::game
