#include "engine/terrain/VoxelWorld.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <type_traits>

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

void VoxelWorld::GenerateAll(int threads) {
    const int n = static_cast<int>(chunks_.size());
    auto work = [&](std::atomic<int>& next) {
        for (int i = next++; i < n; i = next++) {
            ChunkCoord c{i % size_.x, (i / size_.x) % size_.y, i / (size_.x * size_.y)};
            VoxelChunk& ch = chunks_[static_cast<size_t>(i)];
            ch = VoxelChunk{};
            generator_->Generate(c, ch);
            ch.RecountEmpty();
        }
    };
    std::atomic<int> next{0};
    threads = std::clamp(threads, 1, 16);
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back([&] { work(next); });
    work(next);
    for (auto& t : pool)
        t.join();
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

void VoxelWorld::MarkChangedVoxels(ChunkCoord c, int minLocal[3], int maxLocal[3], uint8_t flags) {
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

bool VoxelWorld::Apply(const TerrainModification& in) {
    TerrainModification m = in;
    m.textureIndex = std::clamp(m.textureIndex, 0, kTextureLayers - 1);
    m.opacity = std::clamp(m.opacity, 0.0f, 1.0f);
    if (!(m.size > 0) || m.opacity <= 0) return false;
    const BrushField brush(m);
    const uint8_t tex = static_cast<uint8_t>(m.textureIndex);
    const float strength = 2.0f * m.opacity;  // 1 at opacity 0.5: the brush's exact shape
    const ActionType action = m.action;
    const bool target = m.opacityIsTarget;
    const bool shapes = action == ActionType::Dig || action == ActionType::Add;
    // Dig and add reach kClampMetres beyond the brush (they move the field there); the other
    // actions work inside the brush only.
    const float grow = shapes ? kClampMetres : 0.0f;

    Vector3 lo, hi;
    brush.Bounds(grow, lo, hi);
    const int worldV[3] = {size_.x * kChunkSize, size_.y * kChunkSize, size_.z * kChunkSize};
    int v0[3], v1[3];
    const float l[3] = {lo.x, lo.y, lo.z}, h[3] = {hi.x, hi.y, hi.z};
    for (int a = 0; a < 3; ++a) {
        v0[a] = std::max(0, static_cast<int>(std::ceil(l[a] / kVoxelSize)));
        v1[a] = std::min(worldV[a] - 1, static_cast<int>(std::floor(h[a] / kVoxelSize)));
        if (v0[a] > v1[a]) return false;
    }

    // Smooth reads the neighbours of every voxel as they were before this modification.
    const int sx = v1[0] - v0[0] + 3, sy = v1[1] - v0[1] + 3;
    if (action == ActionType::Smooth) {
        const int sz = v1[2] - v0[2] + 3;
        scratch_.resize(static_cast<size_t>(sx) * sy * sz);
        for (int z = 0; z < sz; ++z)
            for (int y = 0; y < sy; ++y)
                for (int x = 0; x < sx; ++x)
                    scratch_[(static_cast<size_t>(z) * sy + y) * sx + x] =
                        Density(v0[0] - 1 + x, v0[1] - 1 + y, v0[2] - 1 + z);
    }
    auto scratchAt = [&](int vx, int vy, int vz) -> int {
        return scratch_[(static_cast<size_t>(vz - v0[2] + 1) * sy + (vy - v0[1] + 1)) * sx +
                        (vx - v0[0] + 1)];
    };

    const bool sphere = brush.Type() == BrushType::Sphere;
    const float reach = brush.Size() + grow;
    const Vector3 centre = brush.Centre();
    bool anyChange = false;
    VoxelChunk generated;

    for (int cz = ChunkOfVoxel(v0[2]); cz <= ChunkOfVoxel(v1[2]); ++cz)
        for (int cy = ChunkOfVoxel(v0[1]); cy <= ChunkOfVoxel(v1[1]); ++cy)
            for (int cx = ChunkOfVoxel(v0[0]); cx <= ChunkOfVoxel(v1[0]); ++cx) {
                const ChunkCoord cc{cx, cy, cz};
                VoxelChunk& ch = Chunk(cc);
                const int base[3] = {cx * kChunkSize, cy * kChunkSize, cz * kChunkSize};
                int lo3[3], hi3[3];
                for (int a = 0; a < 3; ++a) {
                    lo3[a] = std::max(v0[a], base[a]) - base[a];
                    hi3[a] = std::min(v1[a], base[a] + kChunkSize - 1) - base[a];
                }
                if (action == ActionType::Reset) generator_->Generate(cc, generated);

                const int16_t* rd = ch.DensityData();
                const int16_t uniformD = ch.UniformDensity();
                int16_t* wd = nullptr;
                uint8_t* wt = nullptr;
                int emptyDelta = 0;
                int dMin[3] = {kChunkSize, kChunkSize, kChunkSize}, dMax[3] = {-1, -1, -1};
                int tMin[3] = {kChunkSize, kChunkSize, kChunkSize}, tMax[3] = {-1, -1, -1};
                auto note = [](int* mn, int* mx, int x, int y, int z) {
                    mn[0] = std::min(mn[0], x), mx[0] = std::max(mx[0], x);
                    mn[1] = std::min(mn[1], y), mx[1] = std::max(mx[1], y);
                    mn[2] = std::min(mn[2], z), mx[2] = std::max(mx[2], z);
                };
                auto setTexture = [&](int i, int x, int y, int z, uint8_t t) {
                    if (ch.Texture(i) == t) return;
                    if (!wt) wt = ch.MutableTexture();
                    wt[i] = t;
                    note(tMin, tMax, x, y, z);
                };

                // The voxel loop once per action, so that no voxel tests which action it is.
                auto edit = [&](auto actionConstant) {
                    constexpr ActionType kAction = decltype(actionConstant)::value;
                    for (int z = lo3[2]; z <= hi3[2]; ++z) {
                        const float pz = (base[2] + z) * kVoxelSize;
                        for (int y = lo3[1]; y <= hi3[1]; ++y) {
                            const float py = (base[1] + y) * kVoxelSize;
                            int xa = lo3[0], xb = hi3[0];
                            if (sphere) {  // only the voxels of this row that the sphere reaches
                                float rem = reach * reach - (py - centre.y) * (py - centre.y) -
                                            (pz - centre.z) * (pz - centre.z);
                                if (rem < 0) continue;
                                float half = std::sqrt(rem);
                                xa =
                                    std::max(xa, static_cast<int>(std::ceil((centre.x - half) / kVoxelSize)) -
                                                     base[0]);
                                xb = std::min(
                                    xb,
                                    static_cast<int>(std::floor((centre.x + half) / kVoxelSize)) - base[0]);
                            }
                            if (xa > xb) continue;
                            // The brush over the row first: the sphere's square roots four at a time,
                            // and no dependency of the voxel loop below waits on them.
                            alignas(16) float row[kChunkSize + 4];
                            if (sphere) {
                                SphereRow(centre, brush.Size(), base[0] + xa, py, pz, xb - xa + 1, row);
                            } else {
                                for (int x = xa; x <= xb; ++x)
                                    row[x - xa] = brush.Distance({(base[0] + x) * kVoxelSize, py, pz});
                            }
                            for (int x = xa; x <= xb; ++x) {
                                const float b = row[x - xa];
                                const float e = kClampMetres + b;  // > 0 inside the reach of dig/add
                                if (e <= 0) continue;
                                const int i = VoxelIndex(x, y, z);
                                const int d = rd ? rd[i] : uniformD;
                                int nd = d;
                                if constexpr (kAction == ActionType::Dig) {
                                    nd = target ? std::max(d, ToUnits(strength * e - kClampMetres))
                                                : d + ToUnits(strength * e);
                                } else if constexpr (kAction == ActionType::Add) {
                                    nd = target ? std::min(d, ToUnits(kClampMetres - strength * e))
                                                : d - ToUnits(strength * e);
                                } else if constexpr (kAction == ActionType::Paint) {
                                    if (d <= 0 && strength * e >= kClampMetres) setTexture(i, x, y, z, tex);
                                } else if constexpr (kAction == ActionType::Reset) {
                                    if (b >= 0) {
                                        const float w = std::min(1.0f, strength);
                                        nd = d + Round(w * static_cast<float>(generated.Density(i) - d));
                                        if (w >= 0.5f) setTexture(i, x, y, z, generated.Texture(i));
                                    }
                                } else {
                                    if (b >= 0) {
                                        const int gx = base[0] + x, gy = base[1] + y, gz = base[2] + z;
                                        const float avg =
                                            (scratchAt(gx - 1, gy, gz) + scratchAt(gx + 1, gy, gz) +
                                             scratchAt(gx, gy - 1, gz) + scratchAt(gx, gy + 1, gz) +
                                             scratchAt(gx, gy, gz - 1) + scratchAt(gx, gy, gz + 1)) /
                                            6.0f;
                                        const float w = std::min(1.0f, 0.5f * strength);
                                        nd = d + Round(w * (avg - static_cast<float>(d)));
                                    }
                                }
                                const int16_t c = ClampDensity(nd);
                                if (c == d) continue;
                                if (!wd) {
                                    wd = ch.MutableDensity();
                                    rd = wd;
                                }
                                wd[i] = c;
                                emptyDelta += (c > 0) - (d > 0);
                                note(dMin, dMax, x, y, z);
                                // A dig paints the ground it leaves behind at the new surface; an add
                                // makes the ground it brings of the texture.
                                if ((kAction == ActionType::Dig && c <= 0) ||
                                    (kAction == ActionType::Add && d > 0))
                                    setTexture(i, x, y, z, tex);
                            }
                        }
                    }
                };
                switch (action) {
                    case ActionType::Dig:
                        edit(std::integral_constant<ActionType, ActionType::Dig>{});
                        break;
                    case ActionType::Add:
                        edit(std::integral_constant<ActionType, ActionType::Add>{});
                        break;
                    case ActionType::Paint:
                        edit(std::integral_constant<ActionType, ActionType::Paint>{});
                        break;
                    case ActionType::Reset:
                        edit(std::integral_constant<ActionType, ActionType::Reset>{});
                        break;
                    case ActionType::Smooth:
                        edit(std::integral_constant<ActionType, ActionType::Smooth>{});
                        break;
                }
                const bool densityChanged = dMax[0] >= 0, textureChanged = tMax[0] >= 0;
                if (densityChanged) {
                    ch.AdjustEmptyCount(emptyDelta);
                    unsigned faces = 0;
                    for (int a = 0; a < 3; ++a) {
                        if (dMin[a] == 0) faces |= 1u << (2 * a);
                        if (dMax[a] == kChunkSize - 1) faces |= 2u << (2 * a);
                    }
                    if (faces) ch.RecomputeFaces(faces);
                    MarkChangedVoxels(cc, dMin, dMax, kDirtyMesh | kDirtyShape);
                }
                if (textureChanged) MarkChangedVoxels(cc, tMin, tMax, kDirtyMesh);
                if (densityChanged || textureChanged) {
                    ch.modified = true;
                    ch.unsaved = true;
                    anyChange = true;
                }
            }
    return anyChange;
}

}  // namespace loam::terrain
