#pragma once
// The voxel field of the whole world: a dense grid of chunks, their generation, edits by brushes,
// and the record of which chunks must rebuild. Positions are metres in the terrain's own frame
// (voxel (i, j, k) of the world lies at (i, j, k) * kVoxelSize). Outside the world the field
// continues the voxels of its border, so the world's sides show no walls.
//
// Threads: main thread only (GenerateAll may spread its work over the terrain's worker pool).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/terrain/ChunkCoord.h"
#include "engine/terrain/ChunkNeighbourhood.h"
#include "engine/terrain/TerrainGenerator.h"
#include "engine/terrain/TerrainModification.h"
#include "engine/terrain/VoxelChunk.h"

namespace loam::terrain {

class TerrainWorkers;

// What a chunk must rebuild.
enum ChunkDirtyFlags : uint8_t {
    kDirtyMesh = 1,   // something its mesh reads changed (densities or textures)
    kDirtyShape = 2,  // densities its mesh reads changed: collision rebuilds too
};

struct DirtyChunk {
    ChunkCoord coord;
    uint8_t flags;
};

class VoxelWorld {
public:
    VoxelWorld(ChunkCoord sizeInChunks, std::shared_ptr<const TerrainGenerator> generator);

    ChunkCoord Size() const { return size_; }
    bool Contains(ChunkCoord c) const {
        return c.x >= 0 && c.y >= 0 && c.z >= 0 && c.x < size_.x && c.y < size_.y && c.z < size_.z;
    }
    VoxelChunk& Chunk(ChunkCoord c) { return chunks_[Index(c)]; }
    const VoxelChunk& Chunk(ChunkCoord c) const { return chunks_[Index(c)]; }
    const TerrainGenerator& Generator() const { return *generator_; }

    // Generates every chunk, on the pool's workers and the calling thread (null: the calling
    // thread alone, and a generator's exception leaves through this call; with a pool it is
    // recorded as the pool's failure). A chunk whose generation failed is air. Clears all
    // modification marks.
    void GenerateAll(TerrainWorkers* pool = nullptr);
    // Puts the generated ground back into one chunk.
    void Regenerate(ChunkCoord c);

    // Voxel at world voxel coordinates (clamped to the world).
    int16_t Density(int vx, int vy, int vz) const;
    uint8_t Texture(int vx, int vy, int vz) const;
    // Trilinear density in metres at a point (positive: empty).
    float DensityAt(Vector3 p) const;
    bool IsSolid(Vector3 p) const { return DensityAt(p) <= 0; }

    // Applies one modification (position in the terrain's frame) and marks what must rebuild.
    // Returns whether any voxel changed.
    bool Apply(const TerrainModification& m);

    // Marks a chunk for rebuild as if its own voxels had changed.
    void MarkDirty(ChunkCoord c, uint8_t flags);
    // Marks a chunk and the neighbours whose meshes read its border voxels.
    void MarkChangedVoxels(ChunkCoord c, const int minLocal[3], const int maxLocal[3], uint8_t flags);
    // The chunks marked since the last call, in the order they were first marked.
    std::vector<DirtyChunk> TakeDirty();
    bool HasDirty() const { return !dirtyList_.empty(); }

    // Snapshots of the chunks that the mesh of `c` reads.
    void Neighbourhood(ChunkCoord c, ChunkNeighbourhood& out) const;

    // Heap bytes of all voxel arrays plus the chunk table.
    size_t MemoryBytes() const;
    int NonUniformChunks() const;

    struct BrushEdit;     // a modification made ready for the voxel loops
    struct ChunkChanges;  // what one modification changed in one chunk

private:
    // Steps of Apply: the brush clipped to the world (false: it changes nothing), the densities
    // Smooth reads, one chunk's voxels, and the marks of what that chunk changed.
    bool ClipEdit(const TerrainModification& m, BrushEdit& edit) const;
    void CopyDensitiesBefore(BrushEdit& edit);
    bool ApplyToChunk(const BrushEdit& edit, ChunkCoord coord);
    bool NoteChunkEdit(ChunkCoord coord, const ChunkChanges& changes);

    size_t Index(ChunkCoord c) const { return (static_cast<size_t>(c.z) * size_.y + c.y) * size_.x + c.x; }
    ChunkCoord ClampCoord(ChunkCoord c) const;

    ChunkCoord size_;
    std::shared_ptr<const TerrainGenerator> generator_;
    std::vector<VoxelChunk> chunks_;
    std::vector<uint8_t> dirtyFlags_;
    std::vector<ChunkCoord> dirtyList_;
    std::vector<int16_t> scratch_;  // region copy for Smooth
};

}  // namespace loam::terrain
