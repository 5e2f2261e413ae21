#include "engine/terrain/VoxelWorld.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <functional>
#include <type_traits>

#include "engine/terrain/TerrainWorkers.h"
#include "engine/terrain/internal/BrushField.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace loam::terrain {
namespace {

constexpr float kClampMetres = static_cast<float>(kGroundClamp) / kDensityUnitsPerMetre;

int16_t ClampDensity(int v) {
    return static_cast<int16_t>(std::clamp<int>(v, kDensityMin, kDensityMax));
}

// Rounds half away from zero; inlined, where lrint is a library call on most targets.
int Round(float v) {
    return static_cast<int>(v + (v >= 0 ? 0.5f : -0.5f));
}
int ToUnits(float metres) {
    return Round(metres * kDensityUnitsPerMetre);
}

// b(p) = radius - |p - centre| for the voxels x0 .. x0 + count - 1 of one row (y, z fixed), into
// out[0 .. count - 1]. The same float operations in the same order as Vector3::magnitude, so the
// SSE path gives bit-identical values (sqrtps rounds like sqrtss). `out` has room for count
// rounded up to 4.
void SphereRow(Vector3 centre, float radius, int x0, float py, float pz, int count, float* out) {
    [[maybe_unused]] const float dy = py - centre.y, dz = pz - centre.z;
    int k = 0;
#if defined(__SSE2__)
    const __m128 vr = _mm_set1_ps(radius), vcx = _mm_set1_ps(centre.x), vdy2 = _mm_set1_ps(dy * dy),
                 vdz2 = _mm_set1_ps(dz * dz), half = _mm_set1_ps(kVoxelSize);
    for (; k < count; k += 4) {
        const __m128i xi = _mm_add_epi32(_mm_set1_epi32(x0 + k), _mm_setr_epi32(0, 1, 2, 3));
        const __m128 dx = _mm_sub_ps(_mm_mul_ps(_mm_cvtepi32_ps(xi), half), vcx);
        const __m128 d2 = _mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, dx), vdy2), vdz2);
        _mm_storeu_ps(out + k, _mm_sub_ps(vr, _mm_sqrt_ps(d2)));
    }
#endif
    for (; k < count; ++k) {
        const Vector3 p{static_cast<float>(x0 + k) * kVoxelSize, py, pz};
        out[k] = radius - (p - centre).magnitude();
    }
}

}  // namespace

VoxelWorld::VoxelWorld(ChunkCoord sizeInChunks, std::shared_ptr<const TerrainGenerator> generator)
    : size_{std::max(1, sizeInChunks.x), std::max(1, sizeInChunks.y), std::max(1, sizeInChunks.z)},
      generator_(std::move(generator)) {
    size_t n = static_cast<size_t>(size_.x) * size_.y * size_.z;
    chunks_.resize(n);
    dirtyFlags_.assign(n, 0);
}

void VoxelWorld::GenerateAll(TerrainWorkers* pool) {
    const int chunkCount = static_cast<int>(chunks_.size());
    std::atomic<int> nextChunk{0};
    // Each job takes chunks until none is left, so a slow chunk (tunnels, pockets) delays nobody.
    // A chunk whose generation throws stays air; the job goes on with the others and then
    // rethrows the first exception, for the pool to record.
    auto generateChunks = [&] {
        std::exception_ptr failure;
        for (int i = nextChunk++; i < chunkCount; i = nextChunk++) {
            const ChunkCoord c{i % size_.x, (i / size_.x) % size_.y, i / (size_.x * size_.y)};
            VoxelChunk& chunk = chunks_[static_cast<size_t>(i)];
            try {
                chunk = VoxelChunk{};
                generator_->Generate(c, chunk);
                chunk.RecountEmpty();
            } catch (...) {
                chunk = VoxelChunk{};
                if (!failure) failure = std::current_exception();
            }
        }
        if (failure) std::rethrow_exception(failure);
    };
    if (!pool) {
        generateChunks();
    } else {
        JobGroup group;
        std::vector<std::function<void()>> jobs(static_cast<size_t>(pool->ThreadCount()) + 1, generateChunks);
        pool->SubmitAll(std::move(jobs), &group);
        pool->Wait(group);  // the calling thread takes one of the jobs
    }
    std::fill(dirtyFlags_.begin(), dirtyFlags_.end(), 0);
    dirtyList_.clear();
}

void VoxelWorld::Regenerate(ChunkCoord c) {
    VoxelChunk& ch = Chunk(c);
    float lastSaved = ch.lastSavedVolume;
    ch = VoxelChunk{};
    generator_->Generate(c, ch);
    ch.RecountEmpty();
    ch.lastSavedVolume = lastSaved;
}

ChunkCoord VoxelWorld::ClampCoord(ChunkCoord c) const {
    return {std::clamp(c.x, 0, size_.x - 1), std::clamp(c.y, 0, size_.y - 1),
            std::clamp(c.z, 0, size_.z - 1)};
}

int16_t VoxelWorld::Density(int vx, int vy, int vz) const {
    vx = std::clamp(vx, 0, size_.x * kChunkSize - 1);
    vy = std::clamp(vy, 0, size_.y * kChunkSize - 1);
    vz = std::clamp(vz, 0, size_.z * kChunkSize - 1);
    return Chunk({ChunkOfVoxel(vx), ChunkOfVoxel(vy), ChunkOfVoxel(vz)})
        .Density(VoxelIndex(LocalOfVoxel(vx), LocalOfVoxel(vy), LocalOfVoxel(vz)));
}

uint8_t VoxelWorld::Texture(int vx, int vy, int vz) const {
    vx = std::clamp(vx, 0, size_.x * kChunkSize - 1);
    vy = std::clamp(vy, 0, size_.y * kChunkSize - 1);
    vz = std::clamp(vz, 0, size_.z * kChunkSize - 1);
    return Chunk({ChunkOfVoxel(vx), ChunkOfVoxel(vy), ChunkOfVoxel(vz)})
        .Texture(VoxelIndex(LocalOfVoxel(vx), LocalOfVoxel(vy), LocalOfVoxel(vz)));
}

float VoxelWorld::DensityAt(Vector3 p) const {
    float fx = p.x / kVoxelSize, fy = p.y / kVoxelSize, fz = p.z / kVoxelSize;
    int x = static_cast<int>(std::floor(fx)), y = static_cast<int>(std::floor(fy)),
        z = static_cast<int>(std::floor(fz));
    float tx = fx - x, ty = fy - y, tz = fz - z;
    float c[8];
    for (int i = 0; i < 8; ++i)
        c[i] = Density(x + (i & 1), y + ((i >> 1) & 1), z + (i >> 2));
    auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    float v = lerp(lerp(lerp(c[0], c[1], tx), lerp(c[2], c[3], tx), ty),
                   lerp(lerp(c[4], c[5], tx), lerp(c[6], c[7], tx), ty), tz);
    return v * kMetresPerDensityUnit;
}

void VoxelWorld::MarkDirty(ChunkCoord c, uint8_t flags) {
    if (!Contains(c)) return;
    uint8_t& f = dirtyFlags_[Index(c)];
    if (f == 0) dirtyList_.push_back(c);
    f |= flags;
}

void VoxelWorld::MarkChangedVoxels(ChunkCoord c, const int minLocal[3], const int maxLocal[3],
                                   uint8_t flags) {
    // A chunk's mesh reads one voxel layer beyond each of its faces: the chunk on the negative
    // side reads our layer 0, the one on the positive side our last layer.
    int lo[3], hi[3];
    for (int a = 0; a < 3; ++a) {
        lo[a] = minLocal[a] == 0 ? -1 : 0;
        hi[a] = maxLocal[a] == kChunkSize - 1 ? 1 : 0;
    }
    for (int dz = lo[2]; dz <= hi[2]; ++dz)
        for (int dy = lo[1]; dy <= hi[1]; ++dy)
            for (int dx = lo[0]; dx <= hi[0]; ++dx)
                MarkDirty({c.x + dx, c.y + dy, c.z + dz}, flags);
}

std::vector<DirtyChunk> VoxelWorld::TakeDirty() {
    std::vector<DirtyChunk> out;
    out.reserve(dirtyList_.size());
    for (ChunkCoord c : dirtyList_) {
        uint8_t& f = dirtyFlags_[Index(c)];
        out.push_back({c, f});
        f = 0;
    }
    dirtyList_.clear();
    return out;
}

void VoxelWorld::Neighbourhood(ChunkCoord c, ChunkNeighbourhood& out) const {
    out.coord = c;
    const int s[3] = {size_.x, size_.y, size_.z};
    const int p[3] = {c.x, c.y, c.z};
    for (int a = 0; a < 3; ++a) {
        out.has[a][0] = p[a] > 0;
        out.has[a][1] = p[a] < s[a] - 1;
    }
    for (int dz = -1; dz <= 1; ++dz)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                out.chunks[(dx + 1) + 3 * (dy + 1) + 9 * (dz + 1)] =
                    Chunk(ClampCoord({c.x + dx, c.y + dy, c.z + dz})).Snapshot();
}

size_t VoxelWorld::MemoryBytes() const {
    size_t bytes = chunks_.capacity() * sizeof(VoxelChunk) + dirtyFlags_.capacity();
    for (const VoxelChunk& ch : chunks_)
        bytes += ch.MemoryBytes();
    return bytes;
}

int VoxelWorld::NonUniformChunks() const {
    int n = 0;
    for (const VoxelChunk& ch : chunks_)
        n += !ch.IsDensityUniform() || !ch.IsTextureUniform();
    return n;
}

// ---- Brush edits ------------------------------------------------------------------------------

// A modification made ready for the voxel loops: its brush, the world voxels it may change and
// what every voxel of it needs.
struct VoxelWorld::BrushEdit {
    explicit BrushEdit(const TerrainModification& m) : brush(m) {}

    BrushField brush;
    ActionType action = ActionType::Dig;
    uint8_t texture = 0;
    float strength = 1;  // 2 × opacity: 1 at opacity 0.5, the brush's exact shape
    bool opacityIsTarget = false;
    bool sphere = false;
    float reach = 0;        // metres from the centre that a sphere's edit reaches
    int first[3], last[3];  // world voxels it may change, inclusive
    // Smooth: densities of the voxels first - 1 .. last + 1 as they were before the edit.
    const int16_t* before = nullptr;
    int beforeRow = 0, beforeSlice = 0;

    int DensityBefore(int vx, int vy, int vz) const {
        return before[(vz - first[2] + 1) * beforeSlice + (vy - first[1] + 1) * beforeRow +
                      (vx - first[0] + 1)];
    }
};

namespace {

// Local voxel bounds of what an edit changed in one chunk (empty until the first Add).
struct ChangedBox {
    int min[3] = {kChunkSize, kChunkSize, kChunkSize};
    int max[3] = {-1, -1, -1};
    bool Empty() const { return max[0] < 0; }
    void Add(int x, int y, int z) {
        min[0] = std::min(min[0], x), max[0] = std::max(max[0], x);
        min[1] = std::min(min[1], y), max[1] = std::max(max[1], y);
        min[2] = std::min(min[2], z), max[2] = std::max(max[2], z);
    }
};

}  // namespace

// What one edit changed in one chunk.
struct VoxelWorld::ChunkChanges {
    ChangedBox densities, textures;
    int emptyDelta = 0;  // voxels that became empty, less those that became solid
};

namespace {

// The writes of one edit into one chunk. Arrays are made writable (copied or expanded) at the
// first voxel that really changes, so an edit that changes nothing shares and allocates nothing.
// Lives in the voxel loop's own frame, so that its fields stay in registers.
class ChunkWriter {
public:
    explicit ChunkWriter(VoxelChunk& chunk)
        : chunk_(chunk), densities_(chunk.DensityData()), uniformDensity_(chunk.UniformDensity()) {}

    int Density(int i) const { return densities_ ? densities_[i] : uniformDensity_; }
    void SetDensity(int i, int x, int y, int z, int16_t was, int16_t now) {
        if (!writableDensities_) densities_ = writableDensities_ = chunk_.MutableDensity();
        writableDensities_[i] = now;
        changes_.emptyDelta += (now > 0) - (was > 0);
        changes_.densities.Add(x, y, z);
    }
    void SetTexture(int i, int x, int y, int z, uint8_t texture) {
        if (chunk_.Texture(i) == texture) return;
        if (!writableTextures_) writableTextures_ = chunk_.MutableTexture();
        writableTextures_[i] = texture;
        changes_.textures.Add(x, y, z);
    }
    const VoxelWorld::ChunkChanges& Changes() const { return changes_; }

private:
    VoxelChunk& chunk_;
    const int16_t* densities_;
    int16_t uniformDensity_;
    int16_t* writableDensities_ = nullptr;
    uint8_t* writableTextures_ = nullptr;
    VoxelWorld::ChunkChanges changes_;
};

// The voxels of one chunk that an edit may reach: local bounds, and where the chunk starts.
struct ChunkRegion {
    ChunkCoord coord;
    int origin[3];  // world voxel of the chunk's voxel (0, 0, 0)
    int first[3], last[3];
};

// What the voxel kernels read of an edit, copied into the loop's own registers: read through the
// edit's reference, each would be loaded again after every texture byte written.
struct KernelParams {
    float strength;
    bool opacityIsTarget;
    uint8_t texture;
};

// One voxel of one action. `brushValue` is b(p) (metres, > 0 inside the brush) and `reach` is
// 1 m + b, > 0 where dig and add move the field. Each returns the voxel's new density before
// clamping (paint returns it unchanged).
int DigDensity(KernelParams k, int density, float reach) {
    return k.opacityIsTarget ? std::max(density, ToUnits(k.strength * reach - kClampMetres))
                             : density + ToUnits(k.strength * reach);
}

int AddDensity(KernelParams k, int density, float reach) {
    return k.opacityIsTarget ? std::min(density, ToUnits(kClampMetres - k.strength * reach))
                             : density - ToUnits(k.strength * reach);
}

void PaintVoxel(KernelParams k, ChunkWriter& writer, int i, int x, int y, int z, int density, float reach) {
    if (density <= 0 && k.strength * reach >= kClampMetres) writer.SetTexture(i, x, y, z, k.texture);
}

int ResetDensity(KernelParams k, ChunkWriter& writer, const VoxelChunk& generated, int i, int x, int y, int z,
                 int density, float brushValue) {
    if (brushValue < 0) return density;
    const float share = std::min(1.0f, k.strength);
    if (share >= 0.5f) writer.SetTexture(i, x, y, z, generated.Texture(i));
    return density + Round(share * static_cast<float>(generated.Density(i) - density));
}

int SmoothDensity(KernelParams k, const VoxelWorld::BrushEdit& edit, const ChunkRegion& region, int x, int y,
                  int z, int density, float brushValue) {
    if (brushValue < 0) return density;
    const int vx = region.origin[0] + x, vy = region.origin[1] + y, vz = region.origin[2] + z;
    const float neighbourMean = (edit.DensityBefore(vx - 1, vy, vz) + edit.DensityBefore(vx + 1, vy, vz) +
                                 edit.DensityBefore(vx, vy - 1, vz) + edit.DensityBefore(vx, vy + 1, vz) +
                                 edit.DensityBefore(vx, vy, vz - 1) + edit.DensityBefore(vx, vy, vz + 1)) /
                                6.0f;
    const float share = std::min(1.0f, 0.5f * k.strength);
    return density + Round(share * (neighbourMean - static_cast<float>(density)));
}

// The x range of one voxel row (local y, z) that a sphere edit reaches; false when none.
bool SphereRowSpan(const VoxelWorld::BrushEdit& edit, const ChunkRegion& region, float py, float pz,
                   int& xFirst, int& xLast) {
    const Vector3 centre = edit.brush.Centre();
    const float rest =
        edit.reach * edit.reach - (py - centre.y) * (py - centre.y) - (pz - centre.z) * (pz - centre.z);
    if (rest < 0) return false;
    const float halfChord = std::sqrt(rest);
    xFirst =
        std::max(xFirst, static_cast<int>(std::ceil((centre.x - halfChord) / kVoxelSize)) - region.origin[0]);
    xLast =
        std::min(xLast, static_cast<int>(std::floor((centre.x + halfChord) / kVoxelSize)) - region.origin[0]);
    return xFirst <= xLast;
}

// The voxel loop of one action over one chunk: instantiated per action, so that no voxel tests
// which action it is. The brush is computed over a row first (a sphere's square roots four at a
// time), so no dependency of the voxel loop waits on it.
template <ActionType kAction>
VoxelWorld::ChunkChanges EditChunk(const VoxelWorld::BrushEdit& edit, const ChunkRegion& region,
                                   const VoxelChunk& generated, VoxelChunk& chunk) {
    ChunkWriter writer(chunk);
    const KernelParams k{edit.strength, edit.opacityIsTarget, edit.texture};
    alignas(16) float brushRow[kChunkSize + 4];
    for (int z = region.first[2]; z <= region.last[2]; ++z) {
        const float pz = (region.origin[2] + z) * kVoxelSize;
        for (int y = region.first[1]; y <= region.last[1]; ++y) {
            const float py = (region.origin[1] + y) * kVoxelSize;
            int xFirst = region.first[0], xLast = region.last[0];
            if (edit.sphere) {
                if (!SphereRowSpan(edit, region, py, pz, xFirst, xLast)) continue;
                SphereRow(edit.brush.Centre(), edit.brush.Size(), region.origin[0] + xFirst, py, pz,
                          xLast - xFirst + 1, brushRow);
            } else {
                for (int x = xFirst; x <= xLast; ++x)
                    brushRow[x - xFirst] = edit.brush.Distance({(region.origin[0] + x) * kVoxelSize, py, pz});
            }
            for (int x = xFirst; x <= xLast; ++x) {
                const float brushValue = brushRow[x - xFirst];
                const float reach = kClampMetres + brushValue;
                if (reach <= 0) continue;
                const int i = VoxelIndex(x, y, z);
                const int density = writer.Density(i);
                int newDensity = density;
                if constexpr (kAction == ActionType::Dig) {
                    newDensity = DigDensity(k, density, reach);
                } else if constexpr (kAction == ActionType::Add) {
                    newDensity = AddDensity(k, density, reach);
                } else if constexpr (kAction == ActionType::Paint) {
                    PaintVoxel(k, writer, i, x, y, z, density, reach);
                } else if constexpr (kAction == ActionType::Reset) {
                    newDensity = ResetDensity(k, writer, generated, i, x, y, z, density, brushValue);
                } else {
                    newDensity = SmoothDensity(k, edit, region, x, y, z, density, brushValue);
                }
                const int16_t clamped = ClampDensity(newDensity);
                if (clamped == density) continue;
                writer.SetDensity(i, x, y, z, static_cast<int16_t>(density), clamped);
                // A dig with an ore's texture paints the ground it leaves behind at the new surface
                // (soil, 0, leaves the ground's own layers showing in the cut); an add makes the
                // ground it brings of the texture.
                if ((kAction == ActionType::Dig && clamped <= 0 && k.texture != 0) ||
                    (kAction == ActionType::Add && density > 0))
                    writer.SetTexture(i, x, y, z, k.texture);
            }
        }
    }
    return writer.Changes();
}

}  // namespace

bool VoxelWorld::ClipEdit(const TerrainModification& m, BrushEdit& edit) const {
    edit.action = m.action;
    edit.texture = static_cast<uint8_t>(std::clamp(m.textureIndex, 0, kTextureLayers - 1));
    const float opacity = std::clamp(m.opacity, 0.0f, 1.0f);
    if (!(m.size > 0) || opacity <= 0) return false;
    edit.strength = 2.0f * opacity;
    edit.opacityIsTarget = m.opacityIsTarget;
    // Dig and add reach kClampMetres beyond the brush (they move the field there); the other
    // actions work inside the brush only.
    const bool shapes = m.action == ActionType::Dig || m.action == ActionType::Add;
    const float grow = shapes ? kClampMetres : 0.0f;
    edit.sphere = edit.brush.Type() == BrushType::Sphere;
    edit.reach = edit.brush.Size() + grow;

    Vector3 lo, hi;
    edit.brush.Bounds(grow, lo, hi);
    const int worldVoxels[3] = {size_.x * kChunkSize, size_.y * kChunkSize, size_.z * kChunkSize};
    const float low[3] = {lo.x, lo.y, lo.z}, high[3] = {hi.x, hi.y, hi.z};
    for (int a = 0; a < 3; ++a) {
        edit.first[a] = std::max(0, static_cast<int>(std::ceil(low[a] / kVoxelSize)));
        edit.last[a] = std::min(worldVoxels[a] - 1, static_cast<int>(std::floor(high[a] / kVoxelSize)));
        if (edit.first[a] > edit.last[a]) return false;
    }
    return true;
}

void VoxelWorld::CopyDensitiesBefore(BrushEdit& edit) {
    const int sx = edit.last[0] - edit.first[0] + 3, sy = edit.last[1] - edit.first[1] + 3,
              sz = edit.last[2] - edit.first[2] + 3;
    scratch_.resize(static_cast<size_t>(sx) * sy * sz);
    for (int z = 0; z < sz; ++z)
        for (int y = 0; y < sy; ++y)
            for (int x = 0; x < sx; ++x)
                scratch_[(static_cast<size_t>(z) * sy + y) * sx + x] =
                    Density(edit.first[0] - 1 + x, edit.first[1] - 1 + y, edit.first[2] - 1 + z);
    edit.before = scratch_.data();
    edit.beforeRow = sx;
    edit.beforeSlice = sx * sy;
}

bool VoxelWorld::ApplyToChunk(const BrushEdit& edit, ChunkCoord coord) {
    ChunkRegion region{coord, {coord.x * kChunkSize, coord.y * kChunkSize, coord.z * kChunkSize}, {}, {}};
    for (int a = 0; a < 3; ++a) {
        region.first[a] = std::max(edit.first[a], region.origin[a]) - region.origin[a];
        region.last[a] = std::min(edit.last[a], region.origin[a] + kChunkSize - 1) - region.origin[a];
    }
    VoxelChunk& chunk = Chunk(coord);
    VoxelChunk generated;
    ChunkChanges changes;
    switch (edit.action) {
        case ActionType::Dig:
            changes = EditChunk<ActionType::Dig>(edit, region, generated, chunk);
            break;
        case ActionType::Add:
            changes = EditChunk<ActionType::Add>(edit, region, generated, chunk);
            break;
        case ActionType::Paint:
            changes = EditChunk<ActionType::Paint>(edit, region, generated, chunk);
            break;
        case ActionType::Reset:
            generator_->Generate(coord, generated);
            changes = EditChunk<ActionType::Reset>(edit, region, generated, chunk);
            break;
        case ActionType::Smooth:
            changes = EditChunk<ActionType::Smooth>(edit, region, generated, chunk);
            break;
    }
    return NoteChunkEdit(coord, changes);
}

bool VoxelWorld::NoteChunkEdit(ChunkCoord coord, const ChunkChanges& changes) {
    const ChangedBox& densities = changes.densities;
    const ChangedBox& textures = changes.textures;
    if (densities.Empty() && textures.Empty()) return false;
    VoxelChunk& chunk = Chunk(coord);
    if (!densities.Empty()) {
        chunk.AdjustEmptyCount(changes.emptyDelta);
        unsigned touchedFaces = 0;
        for (int a = 0; a < 3; ++a) {
            if (densities.min[a] == 0) touchedFaces |= 1u << (2 * a);
            if (densities.max[a] == kChunkSize - 1) touchedFaces |= 2u << (2 * a);
        }
        if (touchedFaces) chunk.RecomputeFaces(touchedFaces);
        MarkChangedVoxels(coord, densities.min, densities.max, kDirtyMesh | kDirtyShape);
    }
    if (!textures.Empty()) MarkChangedVoxels(coord, textures.min, textures.max, kDirtyMesh);
    chunk.modified = true;
    chunk.unsaved = true;
    return true;
}

bool VoxelWorld::Apply(const TerrainModification& m) {
    BrushEdit edit(m);
    if (!ClipEdit(m, edit)) return false;
    // Smooth reads the neighbours of every voxel as they were before this modification.
    if (edit.action == ActionType::Smooth) CopyDensitiesBefore(edit);
    bool anyChange = false;
    for (int cz = ChunkOfVoxel(edit.first[2]); cz <= ChunkOfVoxel(edit.last[2]); ++cz)
        for (int cy = ChunkOfVoxel(edit.first[1]); cy <= ChunkOfVoxel(edit.last[1]); ++cy)
            for (int cx = ChunkOfVoxel(edit.first[0]); cx <= ChunkOfVoxel(edit.last[0]); ++cx)
                anyChange |= ApplyToChunk(edit, {cx, cy, cz});
    return anyChange;
}

}  // namespace loam::terrain
