/*
 * Fills chunks from a height or a single density, so that tests can predict the surface by hand.
 * Negative densities are rock and positive ones air.
 */
#pragma once
// Small designed worlds for the terrain tests.
#include <cmath>

#include "engine/terrain/TerrainGenerator.h"

namespace loam::terrain::testing {

// Level ground at `height` metres, soil everywhere; optionally a texture below `oreBelow`.
class FlatGenerator : public TerrainGenerator {
public:
    explicit FlatGenerator(float height, float oreBelow = -1e9f, uint8_t ore = 1)
        : height_(height), oreBelow_(oreBelow), ore_(ore) {}
    void Generate(ChunkCoord c, VoxelChunk& chunk) const override {
        chunk.SetUniformTexture(0);
        int16_t* d = chunk.MutableDensity();
        uint8_t* t = nullptr;
        for (int z = 0; z < kChunkSize; ++z)
            for (int y = 0; y < kChunkSize; ++y)
                for (int x = 0; x < kChunkSize; ++x) {
                    float wy = (c.y * kChunkSize + y) * kVoxelSize;
                    // Density is the height above ground, clamped to 1 m either way. For ground at
                    // 12.3, voxels at 12.0 and 12.5 get -0.3 and 0.2 m, so linear interpolation
                    // crosses zero at 12.3.
                    float v = std::fmax(-1.0f, std::fmin(1.0f, wy - height_)) * kDensityUnitsPerMetre;
                    d[VoxelIndex(x, y, z)] = static_cast<int16_t>(std::lrint(v));
                    if (wy < oreBelow_) {
                        // The texture array is requested at the first ore voxel, so a chunk
                        // without ore keeps its uniform texture.
                        if (!t) t = chunk.MutableTexture();
                        t[VoxelIndex(x, y, z)] = ore_;
                    }
                }
        // These come last because they must see the finished voxels.
        chunk.Compact();
        chunk.RecountEmpty();
    }

private:
    float height_, oreBelow_;
    uint8_t ore_;
};

// Every voxel solid (or every voxel empty).
class UniformGenerator : public TerrainGenerator {
public:
    explicit UniformGenerator(bool solid) : solid_(solid) {}
    void Generate(ChunkCoord, VoxelChunk& chunk) const override {
        chunk.SetUniformTexture(0);
        chunk.SetUniformDensity(static_cast<int16_t>(solid_ ? -kGroundClamp : kGroundClamp));
    }

private:
    bool solid_;
};

}  // namespace loam::terrain::testing
