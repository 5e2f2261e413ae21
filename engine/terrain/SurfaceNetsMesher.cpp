#include "engine/terrain/SurfaceNetsMesher.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace loam::terrain {
namespace {

constexpr int W = SurfaceNetsMesher::kWindow;
constexpr int WW = W * W;
constexpr int C = W - 1;  // cells per axis in the window: chunk cells -1 .. kChunkSize - 1

constexpr int kEdges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                               {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};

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

void SurfaceNetsMesher::Gather(const ChunkNeighbourhood& n) {
    const AxisMap ax = MakeAxis(n.has[0][0], n.has[0][1]);
    const AxisMap ay = MakeAxis(n.has[1][0], n.has[1][1]);
    const AxisMap az = MakeAxis(n.has[2][0], n.has[2][1]);
    for (int wz = 0; wz < W; ++wz)
        for (int wy = 0; wy < W; ++wy) {
            const int oy = ay.off[wy], oz = az.off[wz];
            const int rowBase = VoxelIndex(0, ay.local[wy], az.local[wz]);
            int16_t* dst = density_ + wy * W + wz * WW;
            const ChunkSnapshot& mid = n.At(0, oy, oz);
            if (mid.density)
                std::memcpy(dst + 1, mid.density->v + rowBase, kChunkSize * sizeof(int16_t));
            else
                std::fill_n(dst + 1, kChunkSize, mid.uniformDensity);
            dst[0] = n.At(ax.off[0], oy, oz).Density(rowBase + ax.local[0]);
            dst[W - 1] = n.At(ax.off[W - 1], oy, oz).Density(rowBase + ax.local[W - 1]);
            uint64_t bits = 0;
            for (int x = 0; x < W; ++x)
                bits |= static_cast<uint64_t>(dst[x] <= 0) << x;
            solidRows_[wy + wz * W] = bits;
        }
}

void SurfaceNetsMesher::Build(const ChunkNeighbourhood& n, ChunkMesh& out) {
    out.Clear();
    bool allSolid = true, allEmpty = true;
    bool uniformTexture = true;
    const uint8_t firstTexture = n.chunks[0].uniformTexture;
    for (const ChunkSnapshot& s : n.chunks) {
        allSolid = allSolid && s.emptyCount == 0;
        allEmpty = allEmpty && s.emptyCount == kChunkVoxels;
        uniformTexture = uniformTexture && !s.texture && s.uniformTexture == firstTexture;
    }
    if (allSolid || allEmpty) return;

    Gather(n);
    if (!uniformTexture) {
        const AxisMap ax = MakeAxis(n.has[0][0], n.has[0][1]);
        const AxisMap ay = MakeAxis(n.has[1][0], n.has[1][1]);
        const AxisMap az = MakeAxis(n.has[2][0], n.has[2][1]);
        for (int wz = 0; wz < W; ++wz)
            for (int wy = 0; wy < W; ++wy) {
                const int oy = ay.off[wy], oz = az.off[wz];
                const int rowBase = VoxelIndex(0, ay.local[wy], az.local[wz]);
                uint8_t* dst = texture_ + wy * W + wz * WW;
                const ChunkSnapshot& mid = n.At(0, oy, oz);
                if (mid.texture)
                    std::memcpy(dst + 1, mid.texture->v + rowBase, kChunkSize);
                else
                    std::memset(dst + 1, mid.uniformTexture, kChunkSize);
                dst[0] = n.At(ax.off[0], oy, oz).Texture(rowBase + ax.local[0]);
                dst[W - 1] = n.At(ax.off[W - 1], oy, oz).Texture(rowBase + ax.local[W - 1]);
            }
    }
    uint8_t constantWeights[4] = {0, 0, 0, 0};
    constantWeights[std::min<int>(firstTexture, 3)] = 255;

    const int cornerOffset[8] = {0, 1, W, W + 1, WW, WW + 1, WW + W, WW + W + 1};
    const uint64_t cellMask = (uint64_t{1} << C) - 1;

    for (int cz = 0; cz < C; ++cz) {
        int32_t* slice = cellVertex_[cz & 1];
        const int32_t* prev = cellVertex_[(cz + 1) & 1];
        for (int cy = 0; cy < C; ++cy) {
            const uint64_t r00 = solidRows_[cy + cz * W], r10 = solidRows_[cy + 1 + cz * W];
            const uint64_t r01 = solidRows_[cy + (cz + 1) * W], r11 = solidRows_[cy + 1 + (cz + 1) * W];
            const uint64_t a = r00 & r10 & r01 & r11;
            const uint64_t o = r00 | r10 | r01 | r11;
            uint64_t mixed = ((o | (o >> 1)) & ~(a & (a >> 1))) & cellMask;
            int32_t* row = slice + cy * C;
            if (mixed == 0) continue;
            // Clear only what later rows may read (cells that are not mixed are never looked up:
            // a quad's four cells all straddle the surface).
            while (mixed) {
                const int cx = __builtin_ctzll(mixed);
                mixed &= mixed - 1;
                const int base = cx + cy * W + cz * WW;
                float d[8];
                int solid = 0;
                for (int i = 0; i < 8; ++i) {
                    d[i] = density_[base + cornerOffset[i]];
                    solid |= (d[i] <= 0) << i;
                }
                // Vertex: mean of the edge crossings.
                float sx = 0, sy = 0, sz = 0;
                int count = 0;
                for (const auto& e : kEdges) {
                    const int i0 = e[0], i1 = e[1];
                    if (((solid >> i0) ^ (solid >> i1)) & 1) {
                        const float t = d[i0] / (d[i0] - d[i1]);
                        const int diff = i0 ^ i1;
                        float px = static_cast<float>(i0 & 1), py = static_cast<float>((i0 >> 1) & 1),
                              pz = static_cast<float>(i0 >> 2);
                        if (diff == 1)
                            px += t;
                        else if (diff == 2)
                            py += t;
                        else
                            pz += t;
                        sx += px, sy += py, sz += pz;
                        ++count;
                    }
                }
                const float inv = 1.0f / static_cast<float>(count);
                TerrainVertex v;
                v.position = {(cx - 1 + sx * inv) * kVoxelSize, (cy - 1 + sy * inv) * kVoxelSize,
                              (cz - 1 + sz * inv) * kVoxelSize};
                // Normal: the density's gradient over the cell (density grows out of the ground).
                const float gx = (d[1] - d[0]) + (d[3] - d[2]) + (d[5] - d[4]) + (d[7] - d[6]);
                const float gy = (d[2] - d[0]) + (d[3] - d[1]) + (d[6] - d[4]) + (d[7] - d[5]);
                const float gz = (d[4] - d[0]) + (d[5] - d[1]) + (d[6] - d[2]) + (d[7] - d[3]);
                const float len = std::sqrt(gx * gx + gy * gy + gz * gz);
                v.normal = len > 1e-20f ? Vector3{gx / len, gy / len, gz / len} : Vector3{0, 1, 0};
                if (uniformTexture) {
                    std::memcpy(v.weights, constantWeights, 4);
                } else {
                    int w[4] = {0, 0, 0, 0};
                    int solids = 0;
                    for (int i = 0; i < 8; ++i)
                        if ((solid >> i) & 1) {
                            ++w[std::min<int>(texture_[base + cornerOffset[i]], 3)];
                            ++solids;
                        }
                    int sum = 0;
                    for (int k = 0; k < 3; ++k) {
                        v.weights[k] = static_cast<uint8_t>(w[k] * 255 / solids);
                        sum += v.weights[k];
                    }
                    v.weights[3] = static_cast<uint8_t>(255 - sum);
                }
                const int32_t index = static_cast<int32_t>(out.vertices.size());
                out.vertices.push_back(v);
                row[cx] = index;

                // Quads of the three grid edges leaving this cell's first corner, for the cells
                // of this chunk (window cell >= 1 on every axis).
                if (cx == 0 || cy == 0 || cz == 0) continue;
                const bool inside = solid & 1;
                auto quad = [&](int32_t q0, int32_t q1, int32_t q2, int32_t q3) {
                    if (!inside) std::swap(q1, q3);
                    out.indices.insert(
                        out.indices.end(),
                        {static_cast<uint32_t>(q0), static_cast<uint32_t>(q1), static_cast<uint32_t>(q2),
                         static_cast<uint32_t>(q0), static_cast<uint32_t>(q2), static_cast<uint32_t>(q3)});
                };
                if (((solid >> 1) ^ solid) & 1)  // x edge: cells around it in the (y, z) plane
                    quad(index, slice[(cy - 1) * C + cx], prev[(cy - 1) * C + cx], prev[cy * C + cx]);
                if (((solid >> 2) ^ solid) & 1)  // y edge: (z, x) plane
                    quad(index, prev[cy * C + cx], prev[cy * C + cx - 1], slice[cy * C + cx - 1]);
                if (((solid >> 4) ^ solid) & 1)  // z edge: (x, y) plane
                    quad(index, slice[cy * C + cx - 1], slice[(cy - 1) * C + cx - 1],
                         slice[(cy - 1) * C + cx]);
            }
        }
    }
}

}  // namespace loam::terrain
