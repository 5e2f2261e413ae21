#include "engine/terrain/VoxelChunk.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace loam::terrain {
namespace {

// Storage of the voxel arrays, recycled. Every edit copies the arrays a pending mesh job still
// shares, and every installation drops the snapshots: without reuse each copy is fresh memory
// that the allocator has handed back to the kernel in between, and the copy's first touch costs
// a page fault per 4 KB page (16 for a density array). A few dozen blocks of each size are kept.
class BlockRecycler {
public:
    // Never destroyed: chunks in static storage may free their blocks after it would have been.
    static BlockRecycler& Get() {
        static BlockRecycler* recycler = new BlockRecycler;
        return *recycler;
    }
    void* Take(size_t bytes) {
        {
            std::lock_guard lock(mutex_);
            for (Shelf& shelf : shelves_)
                if (shelf.bytes == bytes && !shelf.blocks.empty()) {
                    void* block = shelf.blocks.back();
                    shelf.blocks.pop_back();
                    return block;
                }
        }
        return ::operator new(bytes);
    }
    void Give(void* block, size_t bytes) {
        {
            std::lock_guard lock(mutex_);
            Shelf* shelf = nullptr;
            for (Shelf& s : shelves_)
                if (s.bytes == bytes) shelf = &s;
            if (!shelf) shelf = &shelves_.emplace_back(Shelf{bytes, {}});
            if (shelf->blocks.size() < kKeep) {
                shelf->blocks.push_back(block);
                return;
            }
        }
        ::operator delete(block);
    }

private:
    static constexpr size_t kKeep = 48;  // per size: 3 MB of densities, 1.5 MB of textures
    struct Shelf {
        size_t bytes;
        std::vector<void*> blocks;
    };
    std::mutex mutex_;
    std::vector<Shelf> shelves_;
};

template <typename T>
struct RecyclingAllocator {
    using value_type = T;
    RecyclingAllocator() = default;
    template <typename U>
    RecyclingAllocator(const RecyclingAllocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(BlockRecycler::Get().Take(n * sizeof(T))); }
    void deallocate(T* p, size_t n) { BlockRecycler::Get().Give(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const RecyclingAllocator<U>&) const {
        return true;
    }
};

// A block whose contents the caller writes at once (no zeroing first).
template <typename Block>
std::shared_ptr<Block> NewBlock() {
    return std::allocate_shared_for_overwrite<Block>(RecyclingAllocator<Block>{});
}

}  // namespace

void VoxelChunk::SetUniformDensity(int16_t d) {
    density_.reset();
    uniformDensity_ = d;
    emptyCount_ = d > 0 ? kChunkVoxels : 0;
    std::fill_n(faces_, 6, d > 0 ? kFaceEmpty : kFaceSolid);
}

void VoxelChunk::RecomputeFaces(unsigned faceMask) {
    if (!density_) {
        std::fill_n(faces_, 6, uniformDensity_ > 0 ? kFaceEmpty : kFaceSolid);
        return;
    }
    const int16_t* v = density_->v;
    constexpr int last = kChunkSize - 1;
    for (int f = 0; f < 6; ++f) {
        if (!((faceMask >> f) & 1)) continue;
        const int axis = f / 2, layer = (f & 1) ? last : 0;
        // Rows along the layer's lowest axis first (contiguous for the y and z faces, up the
        // height for the x faces), and done at the first pair of a solid and an empty voxel: a
        // surface crossing the layer shows both within a row or two.
        bool solid = false, empty = false;
        for (int a = 0; a < kChunkSize && !(solid && empty); ++a)
            for (int b = 0; b < kChunkSize; ++b) {
                const int i = axis == 0   ? VoxelIndex(layer, b, a)
                              : axis == 1 ? VoxelIndex(b, layer, a)
                                          : VoxelIndex(b, a, layer);
                if (v[i] <= 0)
                    solid = true;
                else
                    empty = true;
            }
        faces_[f] = solid && empty ? kFaceMixed : solid ? kFaceSolid : kFaceEmpty;
    }
}

void VoxelChunk::SetUniformTexture(uint8_t t) {
    texture_.reset();
    uniformTexture_ = t;
}

int16_t* VoxelChunk::MutableDensity() {
    if (!density_) {
        density_ = NewBlock<DensityBlock>();
        std::fill_n(density_->v, kChunkVoxels, uniformDensity_);
    } else if (density_.use_count() > 1) {
        // Only the main thread makes new references, so a count of 1 cannot grow under us.
        auto copy = NewBlock<DensityBlock>();
        std::memcpy(copy->v, density_->v, sizeof(copy->v));
        density_ = std::move(copy);
    }
    return density_->v;
}

uint8_t* VoxelChunk::MutableTexture() {
    if (!texture_) {
        texture_ = NewBlock<TextureBlock>();
        std::memset(texture_->v, uniformTexture_, sizeof(texture_->v));
    } else if (texture_.use_count() > 1) {
        auto copy = NewBlock<TextureBlock>();
        std::memcpy(copy->v, texture_->v, sizeof(copy->v));
        texture_ = std::move(copy);
    }
    return texture_->v;
}

void VoxelChunk::Compact() {
    if (density_) {
        const int16_t* v = density_->v;
        int16_t first = v[0];
        bool same = true;
        for (int i = 1; i < kChunkVoxels && same; ++i)
            same = v[i] == first;
        if (same) {
            density_.reset();
            uniformDensity_ = first;
        }
    }
    if (texture_) {
        const uint8_t* v = texture_->v;
        uint8_t first = v[0];
        bool same = true;
        for (int i = 1; i < kChunkVoxels && same; ++i)
            same = v[i] == first;
        if (same) {
            texture_.reset();
            uniformTexture_ = first;
        }
    }
}

void VoxelChunk::Restore(const ChunkSnapshot& s) {
    density_ = std::const_pointer_cast<DensityBlock>(s.density);
    texture_ = std::const_pointer_cast<TextureBlock>(s.texture);
    uniformDensity_ = s.uniformDensity;
    uniformTexture_ = s.uniformTexture;
    RecountEmpty();
}

int VoxelChunk::RecountEmpty() {
    RecomputeFaces(0x3F);
    if (!density_) {
        emptyCount_ = uniformDensity_ > 0 ? kChunkVoxels : 0;
        return emptyCount_;
    }
    const int16_t* v = density_->v;
    int n = 0;
    for (int i = 0; i < kChunkVoxels; ++i)
        n += v[i] > 0;
    emptyCount_ = n;
    return n;
}

size_t VoxelChunk::MemoryBytes() const {
    return (density_ ? sizeof(DensityBlock) : 0) + (texture_ ? sizeof(TextureBlock) : 0);
}

}  // namespace loam::terrain
