#pragma once
// Meshes one chunk with surface nets: one vertex per cell that the surface crosses (the mean of
// the crossings on its edges), one quad per grid edge with a sign change. Surface nets rather
// than marching cubes: no case tables, one shared vertex per cell (indexed meshes for free, about
// half the vertices), well-shaped triangles, and the same smoothness at our resolution.
//
// No cracks: a chunk reads one voxel layer of each neighbour, builds the vertices of the cells
// that straddle its faces exactly as the neighbour does, and emits only the quads of the grid
// edges that start inside it, so each quad of the world is emitted by exactly one chunk and
// border vertices coincide bit for bit.
//
// Threads: a mesher holds scratch buffers; use one per thread.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/terrain/ChunkMesh.h"
#include "engine/terrain/ChunkNeighbourhood.h"

namespace loam::terrain {

class SurfaceNetsMesher {
public:
    // Replaces `out` with the mesh of the neighbourhood's centre chunk.
    void Build(const ChunkNeighbourhood& n, ChunkMesh& out);

    static constexpr int kWindow = kChunkSize + 2;  // voxels -1 .. kChunkSize along each axis

    // The cell kernels: SIMD (SSE2 on x86-64, NEON on AArch64) where the build has them, or plain
    // C++. Both give the same meshes bit for bit; the switch is for tests and measurements.
    static bool HasSimdKernels();
    void SetScalarKernels(bool scalar) { scalarKernels_ = scalar; }

    // The openness samples' window: voxels -kOpenMargin .. kChunkSize + kOpenMargin - 1 along x
    // (every voxel) and the even voxels of that range along y and z, so 1 m apart.
    static constexpr int kOpenMargin = 12;
    static constexpr int kOpenRows = (kChunkSize + 2 * kOpenMargin) / 2 + 1;

private:
    // Fills solidRows_, mixedRows_ and mixedCells_, and copies the densities (and textures) of the
    // rows that mixed cells touch.
    template <bool kScalar>
    void Gather(const ChunkNeighbourhood& n, bool textures);
    // A uniform chunk whose neighbours' facing layers all have its sign has no surface.
    static bool UniformWithMatchingNeighbours(const ChunkNeighbourhood& n);
    // True when the neighbourhood is all solid, all empty or uniform with matching neighbours.
    // Also says whether every snapshot has the one texture `firstTexture`.
    static bool CannotHaveSurface(const ChunkNeighbourhood& n, bool& uniformTexture, uint8_t& firstTexture);
    // One vertex per mixed cell into `out` (room for mixedCells_); fills cellVertex_. Returns the
    // count. With a uniform texture every vertex takes that layer alone.
    template <bool kScalar>
    uint32_t EmitVertices(bool uniformTexture, uint8_t texture, TerrainVertex* out);
    // Fills openRows_ from the 27 chunks of the neighbourhood.
    void GatherOpenness(const ChunkNeighbourhood& n);
    // The openness of each vertex (see TerrainVertex) from six samples in openRows_.
    void FillOpenness(TerrainVertex* vertices, uint32_t count) const;
    // Six indices per quad into `out` (room for 18 per mixed cell); returns the end.
    uint32_t* EmitQuads(uint32_t* out) const;

    alignas(64) int16_t density_[kWindow * kWindow * kWindow];
    alignas(64) uint8_t texture_[kWindow * kWindow * kWindow];
    uint64_t solidRows_[kWindow * kWindow];  // bit x: window voxel (x, y, z) is solid; index y + kWindow z
    uint64_t mixedRows_[(kWindow - 1) * (kWindow - 1)];  // bit x: cell (x, y, z) straddles the surface
    size_t mixedCells_ = 0;
    // Vertex of each mixed cell (at most 33^3 < 65536 of them).
    uint16_t cellVertex_[(kWindow - 1) * (kWindow - 1) * (kWindow - 1)] = {};
    // Bit x: voxel (x - kOpenMargin, 2 r - kOpenMargin, 2 q - kOpenMargin) is solid; index r + kOpenRows q.
    uint64_t openRows_[kOpenRows * kOpenRows];
    std::vector<TerrainVertex> vertexScratch_;
    std::vector<uint32_t> indexScratch_;
    bool scalarKernels_ = false;
};

}  // namespace loam::terrain
