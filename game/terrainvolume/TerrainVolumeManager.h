#pragma once
// The accumulator of terrain volume removed and not yet taken into the wheel loader's bucket,
// in voxels of the terrain. The terrain's volume hook feeds it after every chunk rebuild with
// the chunk's increase of empty voxels; the bucket fill drains it. Small increases only: a
// rebuild that empties 10 voxels or more at once (a whole new chunk, a blast) is not counted,
// nor is soil added back.
//
// The bucket's share: every dig of any tool feeds the one accumulator, so a small shovel dig far
// away (a few voxels at a chunk's edge) would fill the bucket. The bucket therefore takes only
// what came from chunks its own digs touched shortly before (WatchBucketDig): the same increases
// under the same rule, counted a second time in bucketVolume when their chunk is watched.
//
// Lives for the whole run and is not saved; it is set back to 0 when the engine is torn down.
#include <map>

#include "engine/core/Vector.h"
#include "engine/terrain/ChunkCoord.h"

namespace loam::terrain {
class VoxelTerrain;
}

namespace loam::game {

class TerrainVolumeManager {
public:
    static float lastSavedVolume;
    // The part of lastSavedVolume that came from chunks the bucket dug in.
    static float bucketVolume;
    // Frames a bucket dig keeps its chunks watched: a buffered edit is rebuilt and reported one or
    // two frames after the call.
    static constexpr int kWatchFrames = 10;

    // Adds `currentVolume` when 0 < currentVolume < 10; otherwise nothing.
    static void AddVolume(float currentVolume);
    // Takes `currentVolume` off, without bounds.
    static void MinusVolume(float currentVolume);

    // The chunk-aware half of the hook: the same rule, counted for the bucket when the chunk is
    // watched.
    static void AddChunkVolume(terrain::ChunkCoord chunk, float currentVolume);
    // Watches every chunk whose voxels a dig at `position` reaching `reach` metres may change.
    static void WatchBucketDig(Vector3 position, float reach);
    // Takes the bucket's share (and sets it to 0).
    static float TakeBucketVolume();

    // Makes `terrain` report its volume hook here. The scene builder calls it once for the
    // scene's terrain, before the scene begins.
    static void Attach(terrain::VoxelTerrain& terrain);

private:
    static std::map<terrain::ChunkCoord, long long> watchedUntilFrame_;
    static Vector3 terrainOrigin_;
};

}  // namespace loam::game
