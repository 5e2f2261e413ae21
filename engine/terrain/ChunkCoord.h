#pragma once
// Integer coordinates of a chunk, and the conversions between world voxels and chunks.
#include <cstddef>
#include <functional>

#include "engine/terrain/VoxelConstants.h"

namespace loam::terrain {

struct ChunkCoord {
    int x = 0, y = 0, z = 0;
    constexpr bool operator==(const ChunkCoord&) const = default;
    constexpr auto operator<=>(const ChunkCoord&) const = default;
};

// Floor division of a voxel coordinate by the chunk size.
constexpr int ChunkOfVoxel(int v) {
    return v >> kChunkBits;
}
// Position of a voxel inside its chunk, 0..kChunkSize-1 (also for negative voxels).
constexpr int LocalOfVoxel(int v) {
    return v & (kChunkSize - 1);
}

struct ChunkCoordHash {
    size_t operator()(const ChunkCoord& c) const {
        return std::hash<long long>()((static_cast<long long>(c.x) * 73856093LL) ^
                                      (static_cast<long long>(c.y) * 19349663LL) ^
                                      (static_cast<long long>(c.z) * 83492791LL));
    }
};

}  // namespace loam::terrain
