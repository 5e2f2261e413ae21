#pragma once
// The source of the initial ground. The world content may install its own; the terrain keeps one
// for the whole run and also asks it again for the Reset action.
//
// Threads: Generate may be called from several worker threads at once and must not change state.
#include "engine/terrain/ChunkCoord.h"
#include "engine/terrain/VoxelChunk.h"

namespace loam::terrain {

class TerrainGenerator {
public:
    virtual ~TerrainGenerator() = default;
    // Fills `chunk` (densities and textures) with the generated ground of the chunk at `coord`.
    // Voxel (x, y, z) of the chunk lies at ((coord * kChunkSize) + (x, y, z)) * kVoxelSize metres
    // from the terrain's origin. Leave arrays uniform wherever possible: they cost no memory.
    virtual void Generate(ChunkCoord coord, VoxelChunk& chunk) const = 0;
};

}  // namespace loam::terrain
