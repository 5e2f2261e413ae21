#pragma once
// The smooth surface of one chunk, in the chunk's own frame (metres from the chunk's first voxel).
// Triangles wind so that cross(b - a, c - a) points out of the ground; normals point out of the
// ground too. The same positions and triangles serve rendering and collision.
#include <cstdint>
#include <vector>

#include "engine/core/Vector.h"

namespace loam::terrain {

struct TerrainVertex {
    Vector3 position;
    Vector3 normal;
    // Share of the four texture layers (soil, gold, coal, metal); they sum to 255.
    uint8_t weights[4];
    // Ambient openness: 255 where the ground around is open to the sky, less where solid ground
    // closes in within about 4.5 m (tunnels, crater bottoms, corners), 0 when fully enclosed.
    // From the voxel densities, the same for a vertex shared by two chunks.
    uint8_t openness = 255;
};

struct ChunkMesh {
    std::vector<TerrainVertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle

    bool Empty() const { return indices.empty(); }
    size_t TriangleCount() const { return indices.size() / 3; }
    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

}  // namespace loam::terrain
