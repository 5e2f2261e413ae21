#pragma once
// The terrain's grid, fixed at build time so that the hot loops see constants.
//
// A voxel is a sample point of the density field, 0.5 m apart. A chunk holds 32 x 32 x 32 voxels
// (16 m on a side). Why: the shovel's radius-2.5 dig spans 10 voxels across and the bucket's size-4
// dig 16, which is enough for a smooth crater with a few centimetres of interpolation error, while a
// 16 m chunk keeps a world of a few hundred metres at a few hundred non-uniform chunks (about 64 KB
// each) and a one-chunk remesh in tens of microseconds. Halving the voxel would cost 8x memory and
// edit time for detail a phone screen does not show.
#include <cstdint>

namespace loam::terrain {

inline constexpr int kChunkBits = 5;
inline constexpr int kChunkSize = 1 << kChunkBits;  // voxels per chunk edge
inline constexpr int kChunkVoxels = kChunkSize * kChunkSize * kChunkSize;
inline constexpr float kVoxelSize = 0.5f;  // metres between neighbouring voxels
inline constexpr float kChunkWorldSize = kChunkSize * kVoxelSize;

// Densities are fixed-point metres of (approximately) signed distance to the surface: value > 0
// is empty, value <= 0 solid. Integers make a dig followed by the same add restore the ground
// exactly.
inline constexpr int kDensityUnitsPerMetre = 256;
inline constexpr float kMetresPerDensityUnit = 1.0f / kDensityUnitsPerMetre;
inline constexpr int16_t kDensityMax = 32767;
inline constexpr int16_t kDensityMin = -32767;
// Generated ground stores its distance clamped to +-1 m (2 voxels): enough for smooth
// interpolation and normals, and deep rock is then one uniform value.
inline constexpr int kGroundClamp = kDensityUnitsPerMetre;

inline constexpr int kTextureLayers = 4;  // 0 soil, 1 gold, 2 coal, 3 metal

// Index of a voxel inside its chunk: x fastest, then y, then z.
constexpr int VoxelIndex(int x, int y, int z) {
    return x | (y << kChunkBits) | (z << (2 * kChunkBits));
}

}  // namespace loam::terrain
