#pragma once
// The voxels of one chunk. Densities and texture indices are each either one uniform value
// (a chunk of air or of plain rock costs a few bytes) or a shared array of kChunkVoxels entries.
// Arrays are copy-on-write: a mesh job on a worker thread keeps a snapshot of the arrays it reads
// while the main thread goes on editing its own copy.
//
// Threads: a VoxelChunk belongs to the main thread; only its Snapshot may travel to workers.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/terrain/VoxelConstants.h"

namespace loam::terrain {

struct DensityBlock {
    int16_t v[kChunkVoxels];
};
struct TextureBlock {
    uint8_t v[kChunkVoxels];
};

// What one face layer of a chunk holds (faces: 0 x = 0, 1 x = last, 2 y = 0, 3 y = last, 4 z = 0,
// 5 z = last). Lets the mesher skip a uniform chunk whose neighbours' facing layers match it.
enum FaceSign : uint8_t { kFaceMixed = 0, kFaceSolid = 1, kFaceEmpty = 2 };

// Read-only view of a chunk's voxels that stays valid while the chunk changes.
struct ChunkSnapshot {
    std::shared_ptr<const DensityBlock> density;  // null: every voxel has uniformDensity
    std::shared_ptr<const TextureBlock> texture;  // null: every voxel has uniformTexture
    int16_t uniformDensity = kGroundClamp;
    uint8_t uniformTexture = 0;
    int emptyCount = kChunkVoxels;  // voxels with density > 0
    uint8_t faces[6] = {kFaceEmpty, kFaceEmpty, kFaceEmpty, kFaceEmpty, kFaceEmpty, kFaceEmpty};

    int16_t Density(int i) const { return density ? density->v[i] : uniformDensity; }
    uint8_t Texture(int i) const { return texture ? texture->v[i] : uniformTexture; }
};

class VoxelChunk {
public:
    bool IsDensityUniform() const { return !density_; }
    bool IsTextureUniform() const { return !texture_; }
    int16_t UniformDensity() const { return uniformDensity_; }
    uint8_t UniformTexture() const { return uniformTexture_; }
    int16_t Density(int i) const { return density_ ? density_->v[i] : uniformDensity_; }
    uint8_t Texture(int i) const { return texture_ ? texture_->v[i] : uniformTexture_; }
    // The array, or null when uniform.
    const int16_t* DensityData() const { return density_ ? density_->v : nullptr; }
    const uint8_t* TextureData() const { return texture_ ? texture_->v : nullptr; }

    void SetUniformDensity(int16_t d);
    void SetUniformTexture(uint8_t t);
    // Writable arrays: a uniform chunk is expanded, a shared array is copied first.
    int16_t* MutableDensity();
    uint8_t* MutableTexture();
    // Turns arrays whose entries are all equal back into uniform values.
    void Compact();

    ChunkSnapshot Snapshot() const {
        ChunkSnapshot s{density_, texture_, uniformDensity_, uniformTexture_, emptyCount_};
        for (int f = 0; f < 6; ++f)
            s.faces[f] = faces_[f];
        return s;
    }
    void Restore(const ChunkSnapshot& s);

    // Number of voxels whose density is > 0 (empty), kept current by RecountEmpty.
    int EmptyCount() const { return emptyCount_; }
    // Recounts the empty voxels and the face signs.
    int RecountEmpty();
    // Recomputes the signs of the faces in `faceMask` (bit f: face f) after edits.
    void RecomputeFaces(unsigned faceMask);
    FaceSign Face(int f) const { return static_cast<FaceSign>(faces_[f]); }
    // Keeps the count current after writes through MutableDensity that changed it by `delta`.
    void AdjustEmptyCount(int delta) { emptyCount_ += delta; }
    bool AllSolid() const { return emptyCount_ == 0; }
    bool AllEmpty() const { return emptyCount_ == kChunkVoxels; }

    // Heap bytes held by this chunk's arrays (shared arrays counted in full).
    size_t MemoryBytes() const;

    // The chunk differs from the generated ground (set by edits and by loading a persisted file).
    bool modified = false;
    // Changed since it was last persisted.
    bool unsaved = false;
    // Count of empty voxels at this chunk's previous collision rebuild (the volume hook).
    float lastSavedVolume = 0;

private:
    std::shared_ptr<DensityBlock> density_;
    std::shared_ptr<TextureBlock> texture_;
    int16_t uniformDensity_ = kGroundClamp;
    uint8_t uniformTexture_ = 0;
    int emptyCount_ = kChunkVoxels;
    uint8_t faces_[6] = {kFaceEmpty, kFaceEmpty, kFaceEmpty, kFaceEmpty, kFaceEmpty, kFaceEmpty};
};

}  // namespace loam::terrain
