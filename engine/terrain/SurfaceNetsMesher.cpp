#include "engine/terrain/SurfaceNetsMesher.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#define LOAM_MESHER_SIMD 1
#elif defined(__ARM_NEON) && defined(__aarch64__)
#include "engine/terrain/internal/SurfaceNetsNeon.h"
#define LOAM_MESHER_SIMD 1
#endif

namespace loam::terrain {
namespace {

constexpr int W = SurfaceNetsMesher::kWindow;
constexpr int WW = W * W;
constexpr int C = W - 1;  // cells per axis in the window: chunk cells -1 .. kChunkSize - 1

// Window offsets of a cell's eight corners; corner i sits at (i & 1, (i >> 1) & 1, i >> 2).
constexpr int kCornerOffset[8] = {0, 1, W, W + 1, WW, WW + 1, WW + W, WW + W + 1};

constexpr int kEdges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                               {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};

// Bit x set when p[x] <= 0 (solid), for 32 consecutive densities.
inline uint32_t SolidBits32Scalar(const int16_t* p) {
    uint32_t bits = 0;
    for (int x = 0; x < 32; ++x)
        bits |= static_cast<uint32_t>(p[x] <= 0) << x;
    return bits;
}

inline uint32_t SolidBits32(const int16_t* p) {
#if defined(__SSE2__)
    const __m128i one = _mm_set1_epi16(1);
    const __m128i a = _mm_cmplt_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), one);
    const __m128i b = _mm_cmplt_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8)), one);
    const __m128i c = _mm_cmplt_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16)), one);
    const __m128i d = _mm_cmplt_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 24)), one);
    const uint32_t lo = static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(a, b)));
    const uint32_t hi = static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(c, d)));
    return lo | hi << 16;
#elif defined(LOAM_MESHER_SIMD)
    return neon::SolidBits32(p);
#else
    return SolidBits32Scalar(p);
#endif
}

inline int PopCount(uint64_t v) {
    v = v - ((v >> 1) & 0x5555555555555555ULL);
    v = (v & 0x3333333333333333ULL) + ((v >> 2) & 0x3333333333333333ULL);
    v = (v + (v >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<int>((v * 0x0101010101010101ULL) >> 56);
}

// For each of the 256 sign patterns of a cell's corners: the edges with a sign change.
struct EdgeTable {
    std::array<uint16_t, 256> mask;
    EdgeTable() {
        for (int s = 0; s < 256; ++s) {
            uint16_t m = 0;
            for (int e = 0; e < 12; ++e)
                if (((s >> kEdges[e][0]) ^ (s >> kEdges[e][1])) & 1) m = static_cast<uint16_t>(m | (1u << e));
            mask[static_cast<size_t>(s)] = m;
        }
    }
};
const EdgeTable kEdgeTable;

// For each sign pattern: 0xFF in byte i when corner i is solid.
struct SolidBytes {
    std::array<uint64_t, 256> mask;
    SolidBytes() {
        for (int s = 0; s < 256; ++s) {
            uint64_t m = 0;
            for (int i = 0; i < 8; ++i)
                if ((s >> i) & 1) m |= uint64_t{0xFF} << (8 * i);
            mask[static_cast<size_t>(s)] = m;
        }
    }
};
const SolidBytes kSolidBytes;

// Sums over a cell's edges: crossing positions (cell units, summed over the crossing edges)
// and the density gradient.
struct CellVertex {
    float sx, sy, sz, gx, gy, gz;
};

// Corner i of a cell sits at (i & 1, (i >> 1) & 1, i >> 2). The edges of one axis are four
// corner pairs; a crossing at t from corner a towards b lies at a + t along that axis.
#if defined(__SSE2__)
// The cell whose first corner is density p[0]: corners 0-3 (z = 0) in `lo`, 4-7 in `hi`.
inline void LoadCell(const int16_t* p, int rowStride, int sliceStride, __m128& lo, __m128& hi, int& solid) {
    int32_t pairs[4];
    std::memcpy(&pairs[0], p, 4);
    std::memcpy(&pairs[1], p + rowStride, 4);
    std::memcpy(&pairs[2], p + sliceStride, 4);
    std::memcpy(&pairs[3], p + sliceStride + rowStride, 4);
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pairs));
    lo = _mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpacklo_epi16(v, v), 16));
    hi = _mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpackhi_epi16(v, v), 16));
    const __m128 zero = _mm_setzero_ps();
    solid = _mm_movemask_ps(_mm_cmple_ps(lo, zero)) | _mm_movemask_ps(_mm_cmple_ps(hi, zero)) << 4;
}

inline CellVertex SolveCell(__m128 lo, __m128 hi) {
    const __m128 zero = _mm_setzero_ps();
    const __m128 x0 = _mm_shuffle_ps(lo, hi, _MM_SHUFFLE(2, 0, 2, 0));  // corners 0 2 4 6
    const __m128 x1 = _mm_shuffle_ps(lo, hi, _MM_SHUFFLE(3, 1, 3, 1));  // corners 1 3 5 7
    const __m128 y0 = _mm_movelh_ps(lo, hi);                            // corners 0 1 4 5
    const __m128 y1 = _mm_movehl_ps(hi, lo);                            // corners 2 3 6 7
    const __m128 z0 = lo, z1 = hi;
    const __m128 mx = _mm_xor_ps(_mm_cmple_ps(x0, zero), _mm_cmple_ps(x1, zero));
    const __m128 my = _mm_xor_ps(_mm_cmple_ps(y0, zero), _mm_cmple_ps(y1, zero));
    const __m128 mz = _mm_xor_ps(_mm_cmple_ps(z0, zero), _mm_cmple_ps(z1, zero));
    // Masked lanes may divide by zero; the mask clears whatever that gives.
    const __m128 tx = _mm_and_ps(mx, _mm_div_ps(x0, _mm_sub_ps(x0, x1)));
    const __m128 ty = _mm_and_ps(my, _mm_div_ps(y0, _mm_sub_ps(y0, y1)));
    const __m128 tz = _mm_and_ps(mz, _mm_div_ps(z0, _mm_sub_ps(z0, z1)));
    const __m128 odd = _mm_setr_ps(0, 1, 0, 1), high = _mm_setr_ps(0, 0, 1, 1);
    const __m128 vx = _mm_add_ps(tx, _mm_add_ps(_mm_and_ps(my, odd), _mm_and_ps(mz, odd)));
    const __m128 vy = _mm_add_ps(ty, _mm_add_ps(_mm_and_ps(mx, odd), _mm_and_ps(mz, high)));
    const __m128 vz = _mm_add_ps(tz, _mm_add_ps(_mm_and_ps(mx, high), _mm_and_ps(my, high)));
    const __m128 gx = _mm_sub_ps(x1, x0), gy = _mm_sub_ps(y1, y0), gz = _mm_sub_ps(z1, z0);
    auto sum = [](__m128 v) {
        __m128 t = _mm_add_ps(v, _mm_movehl_ps(v, v));
        t = _mm_add_ss(t, _mm_shuffle_ps(t, t, 1));
        return _mm_cvtss_f32(t);
    };
    return {sum(vx), sum(vy), sum(vz), sum(gx), sum(gy), sum(gz)};
}
#elif defined(LOAM_MESHER_SIMD)
using neon::LoadCell;
inline CellVertex SolveCell(neon::Quad lo, neon::Quad hi) {
    const neon::CellSums c = neon::SolveCell(lo, hi);
    return {c.sx, c.sy, c.sz, c.gx, c.gy, c.gz};
}
#endif

// The plain C++ kernel: the SIMD kernels' arithmetic lane by lane, in their order, so every path
// gives the same floats. Lane i of an axis is its i-th edge: corners (a[i], b[i]); odd and high
// are the lane's position across the edge (x or y, y or z).
inline CellVertex SolveCellScalar(const float* d) {
    static constexpr int kA[3][4] = {{0, 2, 4, 6}, {0, 1, 4, 5}, {0, 1, 2, 3}};
    static constexpr int kB[3][4] = {{1, 3, 5, 7}, {2, 3, 6, 7}, {4, 5, 6, 7}};
    static constexpr float kOdd[4] = {0, 1, 0, 1}, kHigh[4] = {0, 0, 1, 1};
    bool m[3][4];
    float t[3][4], g[3][4];
    for (int a = 0; a < 3; ++a)
        for (int i = 0; i < 4; ++i) {
            const float lo = d[kA[a][i]], hi = d[kB[a][i]];
            m[a][i] = (lo <= 0) != (hi <= 0);
            t[a][i] = m[a][i] ? lo / (lo - hi) : 0.0f;
            g[a][i] = hi - lo;
        }
    float v[3][4];
    for (int i = 0; i < 4; ++i) {
        const float odd = kOdd[i], high = kHigh[i];
        v[0][i] = t[0][i] + ((m[1][i] ? odd : 0.0f) + (m[2][i] ? odd : 0.0f));
        v[1][i] = t[1][i] + ((m[0][i] ? odd : 0.0f) + (m[2][i] ? high : 0.0f));
        v[2][i] = t[2][i] + ((m[0][i] ? high : 0.0f) + (m[1][i] ? high : 0.0f));
    }
    auto sum = [](const float* l) { return (l[0] + l[2]) + (l[1] + l[3]); };
    return {sum(v[0]), sum(v[1]), sum(v[2]), sum(g[0]), sum(g[1]), sum(g[2])};
}

// The vertex kernel: the sums of the cell whose first corner is `firstCorner` (window strides
// W and WW), and its sign pattern (bit i: corner i solid). One target-specific body per
// instruction set behind this one boundary; the scalar body serves every other target.
// kScalar: the plain kernel even where a SIMD one exists (SurfaceNetsMesher::SetScalarKernels).
template <bool kScalar>
inline CellVertex SolveCellAt(const int16_t* firstCorner, int& solid) {
#if defined(__SSE2__)
    if constexpr (!kScalar) {
        __m128 lo, hi;
        LoadCell(firstCorner, W, WW, lo, hi, solid);
        return SolveCell(lo, hi);
    }
#elif defined(LOAM_MESHER_SIMD)
    if constexpr (!kScalar) {
        neon::Quad lo, hi;
        LoadCell(firstCorner, W, WW, lo, hi, solid);
        return SolveCell(lo, hi);
    }
#endif
    float d[8];
    solid = 0;
    for (int i = 0; i < 8; ++i) {
        d[i] = firstCorner[kCornerOffset[i]];
        solid |= (d[i] <= 0) << i;
    }
    return SolveCellScalar(d);
}

// Mean of the edge crossings (position in metres, chunk frame) and the normalised density
// gradient (the normal: density grows out of the ground) of a solved cell.
inline void PlaceVertex(const CellVertex& sums, int solid, int cx, int cy, int cz, TerrainVertex& v) {
    static constexpr float kInvCount[13] = {0,       1,       1.f / 2, 1.f / 3,  1.f / 4,  1.f / 5, 1.f / 6,
                                            1.f / 7, 1.f / 8, 1.f / 9, 1.f / 10, 1.f / 11, 1.f / 12};
    const float inv = kInvCount[PopCount(kEdgeTable.mask[static_cast<size_t>(solid)])];
    v.position = {(static_cast<float>(cx - 1) + sums.sx * inv) * kVoxelSize,
                  (static_cast<float>(cy - 1) + sums.sy * inv) * kVoxelSize,
                  (static_cast<float>(cz - 1) + sums.sz * inv) * kVoxelSize};
    const float lenSq = sums.gx * sums.gx + sums.gy * sums.gy + sums.gz * sums.gz;
    if (lenSq > 1e-20f) {
        const float n = 1.0f / std::sqrt(lenSq);
        v.normal = {sums.gx * n, sums.gy * n, sums.gz * n};
    } else {
        v.normal = {0, 1, 0};
    }
}

// Share of each texture layer among the solid corners of a cell (bytes summing to 255).
// `cornerTextures` is the window texture of the cell's first corner.
inline void LayerWeights(const uint8_t* cornerTextures, int solid, uint8_t weights[4]) {
    // 255 / n in 8.8 fixed point, for n solid corners.
    static constexpr int kShare[9] = {0, 65280, 32640, 21760, 16320, 13056, 10880, 9326, 8160};
    // The eight corner textures as bytes of one word (byte i: corner i); only the solid corners
    // count.
    uint16_t pair[4];
    std::memcpy(&pair[0], cornerTextures, 2);
    std::memcpy(&pair[1], cornerTextures + W, 2);
    std::memcpy(&pair[2], cornerTextures + WW, 2);
    std::memcpy(&pair[3], cornerTextures + WW + W, 2);
    const uint64_t corners = static_cast<uint64_t>(pair[0]) | static_cast<uint64_t>(pair[1]) << 16 |
                             static_cast<uint64_t>(pair[2]) << 32 | static_cast<uint64_t>(pair[3]) << 48;
    const uint64_t solidBytes = kSolidBytes.mask[static_cast<size_t>(solid)];
    const uint64_t first = (corners >> (8 * __builtin_ctz(static_cast<unsigned>(solid)))) & 0xFF;
    if ((corners & solidBytes) == ((first * 0x0101010101010101ULL) & solidBytes)) {
        std::memset(weights, 0, 4);
        weights[first & 3] = 255;
        return;
    }
    int count[4] = {0, 0, 0, 0};
    for (int i = 0; i < 8; ++i)
        count[(corners >> (8 * i)) & 3] += (solid >> i) & 1;
    const int share = kShare[PopCount(static_cast<unsigned>(solid))];
    int sum = 0, top = 0;
    for (int k = 0; k < 4; ++k) {
        const int wk = (count[k] * share) >> 8;
        weights[k] = static_cast<uint8_t>(wk);
        sum += wk;
        if (count[k] > count[top]) top = k;
    }
    weights[top] = static_cast<uint8_t>(weights[top] + 255 - sum);  // the rounding's rest
}

struct AxisMap {
    int8_t off[W];
    int8_t local[W];
};

AxisMap MakeAxis(bool hasNeg, bool hasPos) {
    AxisMap m{};
    for (int w = 0; w < W; ++w) {
        int l = w - 1;
        int8_t o = 0;
        if (l < 0) {
            if (hasNeg)
                o = -1, l = kChunkSize - 1;
            else
                l = 0;
        } else if (l >= kChunkSize) {
            if (hasPos)
                o = 1, l = 0;
            else
                l = kChunkSize - 1;
        }
        m.off[w] = o;
        m.local[w] = static_cast<int8_t>(l);
    }
    return m;
}

}  // namespace

void SurfaceNetsMesher::GatherOpenness(const ChunkNeighbourhood& n) {
    constexpr int M = kOpenMargin;
    static_assert(M <= kChunkSize && kChunkSize + 2 * M <= 64, "the window is one 64-bit word per row");
    // Where a window coordinate along one axis reads: the chunk offset and its local voxel. Past
    // the world's end the field continues the border voxel.
    auto locate = [&](int axis, int v, int& offset, int& local) {
        offset = v < 0 ? -1 : v >= kChunkSize ? 1 : 0;
        local = v - offset * kChunkSize;
        if (offset != 0 && !n.has[axis][offset > 0]) {
            local = offset < 0 ? 0 : kChunkSize - 1;
            offset = 0;
        }
    };
    const uint64_t lowMask = (uint64_t{1} << M) - 1;
    for (int q = 0; q < kOpenRows; ++q) {
        int oz, lz;
        locate(2, 2 * q - M, oz, lz);
        for (int r = 0; r < kOpenRows; ++r) {
            int oy, ly;
            locate(1, 2 * r - M, oy, ly);
            const int rowBase = VoxelIndex(0, ly, lz);
            // The 32 solid bits of one chunk's row (the x order of the voxels).
            auto rowBits = [&](int ox) -> uint64_t {
                const ChunkSnapshot& s = n.At(ox, oy, oz);
                if (!s.density) return s.uniformDensity <= 0 ? 0xFFFFFFFFu : 0;
                return SolidBits32(s.density->v + rowBase);
            };
            const uint64_t mid = rowBits(0);
            // The last M voxels of the chunk before, the first M of the one after, or the border
            // voxel repeated.
            const uint64_t before = n.has[0][0] ? rowBits(-1) >> (kChunkSize - M) : ((mid & 1) ? lowMask : 0);
            const uint64_t after =
                n.has[0][1] ? rowBits(1) & lowMask : (((mid >> (kChunkSize - 1)) & 1) ? lowMask : 0);
            openRows_[r + kOpenRows * q] = before | mid << M | after << (M + kChunkSize);
        }
    }
}

// Six samples per vertex: two straight out (1.5 m and 4.5 m) and four slanted ones 4.2 m away
// (3 m out and 3 m along the two world axes across the normal's main axis): a tunnel's ceiling
// and walls, a crater's sides, a corner's other face. Coordinates in window units (x: voxels,
// y and z: rows of 1 m), with +0.5 and the window's offset so that truncation rounds to the
// nearest sample point; samples reach at most 4.5 m past the chunk's cells, inside the window.
// One code path per build target for every vertex, so a vertex two chunks share gets the same
// value from both.
void SurfaceNetsMesher::FillOpenness(TerrainVertex* vertices, uint32_t count) const {
    constexpr int M = kOpenMargin;
    static constexpr uint8_t kByOpenCount[7] = {0, 43, 85, 128, 170, 213, 255};
#if defined(__SSE2__)
    // Four vertices at a time, one lane each; a last partial group repeats its last vertex.
    const __m128 xScale = _mm_set1_ps(1.0f / kVoxelSize), yzScale = _mm_set1_ps(0.5f / kVoxelSize);
    const __m128 xOffset = _mm_set1_ps(M + 0.5f), yzOffset = _mm_set1_ps(M / 2 + 0.5f);
    const __m128 zero = _mm_setzero_ps(), xMax = _mm_set1_ps(63), yzMax = _mm_set1_ps(kOpenRows - 1);
    const __m128 signBit = _mm_set1_ps(-0.0f);
    // 3 m across, in window units.
    const __m128 acrossX = _mm_set1_ps(3.0f / kVoxelSize), acrossYZ = _mm_set1_ps(3.0f * 0.5f / kVoxelSize);
    const __m128i rowsPerSlice = _mm_set1_epi32(kOpenRows);
    for (uint32_t first = 0; first < count; first += 4) {
        uint32_t at[4];
        for (uint32_t k = 0; k < 4; ++k)
            at[k] = std::min(first + k, count - 1);
        const TerrainVertex &v0 = vertices[at[0]], &v1 = vertices[at[1]], &v2 = vertices[at[2]],
                            &v3 = vertices[at[3]];
        const __m128 bx = _mm_add_ps(
            _mm_mul_ps(_mm_setr_ps(v0.position.x, v1.position.x, v2.position.x, v3.position.x), xScale),
            xOffset);
        const __m128 by = _mm_add_ps(
            _mm_mul_ps(_mm_setr_ps(v0.position.y, v1.position.y, v2.position.y, v3.position.y), yzScale),
            yzOffset);
        const __m128 bz = _mm_add_ps(
            _mm_mul_ps(_mm_setr_ps(v0.position.z, v1.position.z, v2.position.z, v3.position.z), yzScale),
            yzOffset);
        const __m128 nx = _mm_setr_ps(v0.normal.x, v1.normal.x, v2.normal.x, v3.normal.x);
        const __m128 ny = _mm_setr_ps(v0.normal.y, v1.normal.y, v2.normal.y, v3.normal.y);
        const __m128 nz = _mm_setr_ps(v0.normal.z, v1.normal.z, v2.normal.z, v3.normal.z);
        // The main axis: x where |x| is the largest, else y where |y| >= |z|, else z.
        const __m128 ax = _mm_andnot_ps(signBit, nx), ay = _mm_andnot_ps(signBit, ny),
                     az = _mm_andnot_ps(signBit, nz);
        const __m128 mainX = _mm_and_ps(_mm_cmpge_ps(ax, ay), _mm_cmpge_ps(ax, az));
        const __m128 mainZ = _mm_andnot_ps(mainX, _mm_cmplt_ps(ay, az));
        // First across axis: y when x is main, else x; second: y when z is main, else z.
        const __m128 firstX = _mm_andnot_ps(mainX, acrossX), firstY = _mm_and_ps(mainX, acrossYZ);
        const __m128 secondY = _mm_and_ps(mainZ, acrossYZ), secondZ = _mm_andnot_ps(mainZ, acrossYZ);
        const __m128 wx = _mm_mul_ps(nx, xScale), wy = _mm_mul_ps(ny, yzScale), wz = _mm_mul_ps(nz, yzScale);
        auto out = [&](float metres, __m128& x, __m128& y, __m128& z) {
            const __m128 d = _mm_set1_ps(metres);
            x = _mm_add_ps(bx, _mm_mul_ps(wx, d));
            y = _mm_add_ps(by, _mm_mul_ps(wy, d));
            z = _mm_add_ps(bz, _mm_mul_ps(wz, d));
        };
        __m128 sx[6], sy[6], sz[6];
        out(1.5f, sx[0], sy[0], sz[0]);
        out(4.5f, sx[1], sy[1], sz[1]);
        __m128 ox, oy, oz;
        out(3.0f, ox, oy, oz);
        sx[2] = _mm_add_ps(ox, firstX), sy[2] = _mm_add_ps(oy, firstY), sz[2] = oz;
        sx[3] = _mm_sub_ps(ox, firstX), sy[3] = _mm_sub_ps(oy, firstY), sz[3] = oz;
        sx[4] = ox, sy[4] = _mm_add_ps(oy, secondY), sz[4] = _mm_add_ps(oz, secondZ);
        sx[5] = ox, sy[5] = _mm_sub_ps(oy, secondY), sz[5] = _mm_sub_ps(oz, secondZ);
        int open[4] = {0, 0, 0, 0};
        for (int k = 0; k < 6; ++k) {
            const __m128i bit = _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(sx[k], zero), xMax));
            const __m128i row = _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(sy[k], zero), yzMax));
            const __m128i slice = _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(sz[k], zero), yzMax));
            // (row + kOpenRows slice) * 64 + bit fits 16 bits; read out lane by lane.
            const __m128i key = _mm_add_epi32(
                _mm_slli_epi32(_mm_add_epi32(row, _mm_mullo_epi16(slice, rowsPerSlice)), 6), bit);
            const int keys[4] = {_mm_extract_epi16(key, 0), _mm_extract_epi16(key, 2),
                                 _mm_extract_epi16(key, 4), _mm_extract_epi16(key, 6)};
            for (int lane = 0; lane < 4; ++lane)
                open[lane] += static_cast<int>(~(openRows_[keys[lane] >> 6] >> (keys[lane] & 63)) & 1);
        }
        for (uint32_t k = 0; k < 4 && first + k < count; ++k)
            vertices[first + k].openness = kByOpenCount[open[k]];
    }
#else
    for (uint32_t i = 0; i < count; ++i) {
        const Vector3 p = vertices[i].position, n = vertices[i].normal;
        const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
        const bool mainX = ax >= ay && ax >= az, mainZ = !mainX && ay < az;
        const Vector3 first = mainX ? Vector3{0, 3, 0} : Vector3{3, 0, 0};
        const Vector3 second = mainZ ? Vector3{0, 3, 0} : Vector3{0, 0, 3};
        const Vector3 out3 = p + n * 3.0f;
        const Vector3 samples[6] = {p + n * 1.5f, p + n * 4.5f,  out3 + first,
                                    out3 - first, out3 + second, out3 - second};
        int open = 0;
        for (const Vector3& s : samples) {
            const int bit = static_cast<int>(std::clamp(s.x * (1.0f / kVoxelSize) + (M + 0.5f), 0.0f, 63.0f));
            const int row = static_cast<int>(std::clamp(s.y * (0.5f / kVoxelSize) + (M / 2 + 0.5f), 0.0f,
                                                        static_cast<float>(kOpenRows - 1)));
            const int slice = static_cast<int>(std::clamp(s.z * (0.5f / kVoxelSize) + (M / 2 + 0.5f), 0.0f,
                                                          static_cast<float>(kOpenRows - 1)));
            open += static_cast<int>(~(openRows_[row + kOpenRows * slice] >> bit) & 1);
        }
        vertices[i].openness = kByOpenCount[open];
    }
#endif
}

template <bool kScalar>
void SurfaceNetsMesher::Gather(const ChunkNeighbourhood& n, bool textures) {
    const AxisMap ax = MakeAxis(n.has[0][0], n.has[0][1]);
    const AxisMap ay = MakeAxis(n.has[1][0], n.has[1][1]);
    const AxisMap az = MakeAxis(n.has[2][0], n.has[2][1]);
    // Pass 1: the solid bits of every window row, read straight from the chunks. The three chunks
    // a row reads (its middle and its two ends) depend only on the row's y and z offsets.
    struct RowSource {
        const int16_t* mid;
        const int16_t* first;
        const int16_t* last;
        uint64_t uniformBits;           // the middle's bits when it is uniform
        int16_t firstValue, lastValue;  // the ends when uniform
    };
    RowSource sources[9];
    for (int oz = -1; oz <= 1; ++oz)
        for (int oy = -1; oy <= 1; ++oy) {
            const ChunkSnapshot& mid = n.At(0, oy, oz);
            const ChunkSnapshot& first = n.At(ax.off[0], oy, oz);
            const ChunkSnapshot& last = n.At(ax.off[W - 1], oy, oz);
            sources[(oy + 1) + 3 * (oz + 1)] = {mid.density ? mid.density->v : nullptr,
                                                first.density ? first.density->v : nullptr,
                                                last.density ? last.density->v : nullptr,
                                                mid.uniformDensity <= 0 ? uint64_t{0xFFFFFFFF} << 1 : 0,
                                                first.uniformDensity,
                                                last.uniformDensity};
        }
    const int firstLocal = ax.local[0], lastLocal = ax.local[W - 1];
    for (int wz = 0; wz < W; ++wz)
        for (int wy = 0; wy < W; ++wy) {
            const RowSource& src = sources[(ay.off[wy] + 1) + 3 * (az.off[wz] + 1)];
            const int rowBase = VoxelIndex(0, ay.local[wy], az.local[wz]);
            uint64_t bits = src.mid ? static_cast<uint64_t>(kScalar ? SolidBits32Scalar(src.mid + rowBase)
                                                                    : SolidBits32(src.mid + rowBase))
                                          << 1
                                    : src.uniformBits;
            const int16_t f = src.first ? src.first[rowBase + firstLocal] : src.firstValue;
            const int16_t l = src.last ? src.last[rowBase + lastLocal] : src.lastValue;
            bits |= static_cast<uint64_t>(f <= 0) | static_cast<uint64_t>(l <= 0) << (W - 1);
            solidRows_[wy + wz * W] = bits;
        }
    // Pass 2: the cells the surface crosses, and the rows their corners lie on.
    const uint64_t cellMask = (uint64_t{1} << C) - 1;
    bool needed[W * W] = {};
    mixedCells_ = 0;
    for (int cz = 0; cz < C; ++cz)
        for (int cy = 0; cy < C; ++cy) {
            const uint64_t r00 = solidRows_[cy + cz * W], r10 = solidRows_[cy + 1 + cz * W];
            const uint64_t r01 = solidRows_[cy + (cz + 1) * W], r11 = solidRows_[cy + 1 + (cz + 1) * W];
            const uint64_t a = r00 & r10 & r01 & r11;
            const uint64_t o = r00 | r10 | r01 | r11;
            const uint64_t mixed = ((o | (o >> 1)) & ~(a & (a >> 1))) & cellMask;
            mixedRows_[cy + cz * C] = mixed;
            if (!mixed) continue;
            mixedCells_ += static_cast<size_t>(PopCount(mixed));
            needed[cy + cz * W] = needed[cy + 1 + cz * W] = true;
            needed[cy + (cz + 1) * W] = needed[cy + 1 + (cz + 1) * W] = true;
        }
    // Pass 3: densities (and textures) of those rows only.
    for (int wz = 0; wz < W; ++wz)
        for (int wy = 0; wy < W; ++wy) {
            if (!needed[wy + wz * W]) continue;
            const int oy = ay.off[wy], oz = az.off[wz];
            const int rowBase = VoxelIndex(0, ay.local[wy], az.local[wz]);
            const ChunkSnapshot& mid = n.At(0, oy, oz);
            const ChunkSnapshot& first = n.At(ax.off[0], oy, oz);
            const ChunkSnapshot& last = n.At(ax.off[W - 1], oy, oz);
            int16_t* dst = density_ + wy * W + wz * WW;
            if (mid.density)
                std::memcpy(dst + 1, mid.density->v + rowBase, kChunkSize * sizeof(int16_t));
            else
                std::fill_n(dst + 1, kChunkSize, mid.uniformDensity);
            dst[0] = first.Density(rowBase + ax.local[0]);
            dst[W - 1] = last.Density(rowBase + ax.local[W - 1]);
            if (!textures) continue;
            uint8_t* tdst = texture_ + wy * W + wz * WW;
            if (mid.texture)
                std::memcpy(tdst + 1, mid.texture->v + rowBase, kChunkSize);
            else
                std::memset(tdst + 1, mid.uniformTexture, kChunkSize);
            tdst[0] = first.Texture(rowBase + ax.local[0]);
            tdst[W - 1] = last.Texture(rowBase + ax.local[W - 1]);
        }
}

bool SurfaceNetsMesher::UniformWithMatchingNeighbours(const ChunkNeighbourhood& n) {
    const ChunkSnapshot& centre = n.At(0, 0, 0);
    if (centre.density) return false;
    const uint8_t want = centre.uniformDensity <= 0 ? kFaceSolid : kFaceEmpty;
    for (int dz = -1; dz <= 1; ++dz)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                // Where the world ends the centre's own (uniform) border continues.
                const int d[3] = {n.has[0][dx > 0] ? dx : 0, n.has[1][dy > 0] ? dy : 0,
                                  n.has[2][dz > 0] ? dz : 0};
                if (d[0] == 0 && d[1] == 0 && d[2] == 0) continue;
                // The voxels this neighbour lends lie on its faces towards the centre; one
                // matching face suffices.
                const ChunkSnapshot& s = n.At(dx, dy, dz);
                bool ok = false;
                for (int a = 0; a < 3 && !ok; ++a)
                    if (d[a] != 0) ok = s.faces[2 * a + (d[a] < 0 ? 1 : 0)] == want;
                if (!ok) return false;
            }
    return true;
}

bool SurfaceNetsMesher::CannotHaveSurface(const ChunkNeighbourhood& n, bool& uniformTexture,
                                          uint8_t& firstTexture) {
    bool allSolid = true, allEmpty = true;
    uniformTexture = true;
    firstTexture = n.chunks[0].uniformTexture;
    for (const ChunkSnapshot& s : n.chunks) {
        allSolid = allSolid && s.emptyCount == 0;
        allEmpty = allEmpty && s.emptyCount == kChunkVoxels;
        uniformTexture = uniformTexture && !s.texture && s.uniformTexture == firstTexture;
    }
    return allSolid || allEmpty || UniformWithMatchingNeighbours(n);
}

template <bool kScalar>
uint32_t SurfaceNetsMesher::EmitVertices(bool uniformTexture, uint8_t texture, TerrainVertex* out) {
    uint8_t constantWeights[4] = {0, 0, 0, 0};
    constantWeights[std::min<int>(texture, 3)] = 255;
    uint32_t vertexCount = 0;
    for (int cz = 0; cz < C; ++cz) {
        for (int cy = 0; cy < C; ++cy) {
            uint64_t mixed = mixedRows_[cy + cz * C];
            uint16_t* rowVertices = cellVertex_ + (cy + cz * C) * C;
            // Cells that are not mixed are never looked up: a quad's four cells all straddle the
            // surface, so their entries need no clearing.
            while (mixed) {
                const int cx = __builtin_ctzll(mixed);
                mixed &= mixed - 1;
                const int firstCorner = cx + cy * W + cz * WW;
                int solid;
                const CellVertex sums = SolveCellAt<kScalar>(density_ + firstCorner, solid);
                TerrainVertex& v = out[vertexCount];
                PlaceVertex(sums, solid, cx, cy, cz, v);
                if (uniformTexture)
                    std::memcpy(v.weights, constantWeights, 4);
                else
                    LayerWeights(texture_ + firstCorner, solid, v.weights);
                rowVertices[cx] = static_cast<uint16_t>(vertexCount++);
            }
        }
    }
    return vertexCount;
}

bool SurfaceNetsMesher::HasSimdKernels() {
#if defined(LOAM_MESHER_SIMD)
    return true;
#else
    return false;
#endif
}

uint32_t* SurfaceNetsMesher::EmitQuads(uint32_t* out) const {
    // One quad per grid edge with a sign change whose first voxel lies in this chunk (window
    // voxels 1..kChunkSize on every axis), its corners the vertices of the four cells around the
    // edge, wound so that it faces out of the ground.
    const uint64_t own = ((uint64_t{1} << kChunkSize) - 1) << 1;
    auto cell = [&](int x, int y, int z) { return static_cast<uint32_t>(cellVertex_[x + C * (y + C * z)]); };
    auto quad = [&](bool outwardIsPositive, uint32_t q0, uint32_t q1, uint32_t q2, uint32_t q3) {
        const uint32_t a = outwardIsPositive ? q1 : q3, b = outwardIsPositive ? q3 : q1;
        out[0] = q0, out[1] = a, out[2] = q2, out[3] = q0, out[4] = q2, out[5] = b;
        out += 6;
    };
    for (int z = 1; z <= kChunkSize; ++z)
        for (int y = 1; y <= kChunkSize; ++y) {
            const uint64_t row = solidRows_[y + z * W];
            // x edges: voxel x to x + 1; the cells around lie in the (y, z) plane.
            for (uint64_t e = (row ^ (row >> 1)) & own; e; e &= e - 1) {
                const int x = __builtin_ctzll(e);
                quad((row >> x) & 1, cell(x, y, z), cell(x, y - 1, z), cell(x, y - 1, z - 1),
                     cell(x, y, z - 1));
            }
            // y edges: voxel y to y + 1; cells in the (z, x) plane.
            for (uint64_t e = (row ^ solidRows_[y + 1 + z * W]) & own; e; e &= e - 1) {
                const int x = __builtin_ctzll(e);
                quad((row >> x) & 1, cell(x, y, z), cell(x, y, z - 1), cell(x - 1, y, z - 1),
                     cell(x - 1, y, z));
            }
            // z edges: voxel z to z + 1; cells in the (x, y) plane.
            for (uint64_t e = (row ^ solidRows_[y + (z + 1) * W]) & own; e; e &= e - 1) {
                const int x = __builtin_ctzll(e);
                quad((row >> x) & 1, cell(x, y, z), cell(x - 1, y, z), cell(x - 1, y - 1, z),
                     cell(x, y - 1, z));
            }
        }
    return out;
}

void SurfaceNetsMesher::Build(const ChunkNeighbourhood& n, ChunkMesh& out) {
    out.Clear();
    bool uniformTexture;
    uint8_t firstTexture;
    if (CannotHaveSurface(n, uniformTexture, firstTexture)) return;
    // The kernels are chosen once per chunk: the loops themselves have no branch on them.
    if (scalarKernels_)
        Gather<true>(n, !uniformTexture);
    else
        Gather<false>(n, !uniformTexture);
    if (mixedCells_ == 0) return;
    // Vertices and indices go to scratch buffers sized for the worst case of this chunk (one
    // vertex and up to three quads per mixed cell), then are copied out once.
    if (vertexScratch_.size() < mixedCells_) vertexScratch_.resize(mixedCells_);
    if (indexScratch_.size() < mixedCells_ * 18) indexScratch_.resize(mixedCells_ * 18);
    const uint32_t vertexCount =
        scalarKernels_ ? EmitVertices<true>(uniformTexture, firstTexture, vertexScratch_.data())
                       : EmitVertices<false>(uniformTexture, firstTexture, vertexScratch_.data());
    // A pass of its own: each vertex's samples are independent of the others', so the loop
    // keeps many of them in flight.
    GatherOpenness(n);
    FillOpenness(vertexScratch_.data(), vertexCount);
    uint32_t* indexEnd = EmitQuads(indexScratch_.data());
    out.vertices.assign(vertexScratch_.data(), vertexScratch_.data() + vertexCount);
    out.indices.assign(indexScratch_.data(), indexEnd);
}

}  // namespace loam::terrain
