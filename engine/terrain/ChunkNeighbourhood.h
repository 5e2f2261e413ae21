#pragma once
// The voxels a chunk's mesh reads: the chunk and its 26 neighbours, as snapshots that a worker
// thread may read while the main thread edits the world.
#include "engine/terrain/ChunkCoord.h"
#include "engine/terrain/VoxelChunk.h"

namespace loam::terrain {

struct ChunkNeighbourhood {
    ChunkCoord coord;
    // Index (dx + 1) + 3 (dy + 1) + 9 (dz + 1).
    ChunkSnapshot chunks[27];
    // has[axis][0]: a neighbour exists on the negative side; [1]: on the positive side. Where
    // none exists (the world's border) the border voxels of the chunk itself continue outward.
    bool has[3][2] = {{true, true}, {true, true}, {true, true}};

    const ChunkSnapshot& At(int dx, int dy, int dz) const {
        return chunks[(dx + 1) + 3 * (dy + 1) + 9 * (dz + 1)];
    }
};

}  // namespace loam::terrain
