// The mesher's SIMD cell kernels (SSE2 on x86-64, NEON on AArch64) against its plain C++ ones:
// the same meshes, bit for bit, on generated ground with digs, on noise, and at the density
// limits. Run natively and under qemu in the arm64 build.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "engine/terrain/DefaultTerrainGenerator.h"
#include "engine/terrain/SurfaceNetsMesher.h"
#include "engine/terrain/VoxelWorld.h"

namespace loam::terrain {
namespace {

// Densities drawn from `values`, textures 0..3 at random, for every chunk; seeded per chunk.
class NoiseGenerator : public TerrainGenerator {
public:
    explicit NoiseGenerator(std::vector<int16_t> values) : values_(std::move(values)) {}
    void Generate(ChunkCoord c, VoxelChunk& chunk) const override {
        std::mt19937 rng(static_cast<uint32_t>(c.x * 73856093 ^ c.y * 19349663 ^ c.z * 83492791));
        std::uniform_int_distribution<size_t> pick(0, values_.size() - 1);
        int16_t* d = chunk.MutableDensity();
        uint8_t* t = chunk.MutableTexture();
        for (int i = 0; i < kChunkVoxels; ++i) {
            d[i] = values_[pick(rng)];
            t[i] = static_cast<uint8_t>(rng() & 3);
        }
    }

private:
    std::vector<int16_t> values_;
};

std::string Describe(const TerrainVertex& v) {
    return std::to_string(v.position.x) + "," + std::to_string(v.position.y) + "," +
           std::to_string(v.position.z);
}

// Meshes every chunk of the world with both kernels and compares them; answers the triangles seen.
size_t ExpectSameMeshes(const VoxelWorld& world) {
    SurfaceNetsMesher simd, scalar;
    scalar.SetScalarKernels(true);
    size_t triangles = 0;
    const ChunkCoord size = world.Size();
    ChunkNeighbourhood n;
    ChunkMesh a, b;
    for (int z = 0; z < size.z; ++z)
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) {
                world.Neighbourhood({x, y, z}, n);
                simd.Build(n, a);
                scalar.Build(n, b);
                SCOPED_TRACE("chunk " + std::to_string(x) + "," + std::to_string(y) + "," +
                             std::to_string(z));
                EXPECT_EQ(a.indices, b.indices);
                EXPECT_EQ(a.vertices.size(), b.vertices.size());
                const size_t common = std::min(a.vertices.size(), b.vertices.size());
                size_t differ = 0;
                while (differ < common &&
                       std::memcmp(&a.vertices[differ], &b.vertices[differ], sizeof(TerrainVertex)) == 0)
                    ++differ;
                if (differ < common)
                    ADD_FAILURE() << "vertex " << differ << ": " << Describe(a.vertices[differ]) << " vs "
                                  << Describe(b.vertices[differ]);
                triangles += a.TriangleCount();
            }
    return triangles;
}

TEST(MesherKernels, TheSimdKernelsAreBuiltOnTheGamesProcessors) {
#if defined(__x86_64__) || defined(__aarch64__)
    EXPECT_TRUE(SurfaceNetsMesher::HasSimdKernels());
#else
    GTEST_SKIP() << "no SIMD kernels on this processor";
#endif
}

TEST(MesherKernels, GeneratedGroundWithDigsAndPaint) {
    auto generator = std::make_shared<DefaultTerrainGenerator>();
    VoxelWorld world({3, 3, 3}, generator);
    world.GenerateAll();
    const float extent = 3 * kChunkSize * kVoxelSize;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> at(1.0f, extent - 1.0f), size(0.5f, 3.0f), depth(-2.0f, 1.0f);
    for (int i = 0; i < 40; ++i) {
        TerrainModification m;
        const float x = at(rng), z = at(rng);
        m.position = {x, std::clamp(generator->SurfaceHeight(x, z) + depth(rng), 1.0f, extent - 1.0f), z};
        m.size = size(rng);
        m.action = i % 3 == 0 ? ActionType::Add : ActionType::Dig;
        if (i % 5 == 0) m.action = ActionType::Paint, m.textureIndex = 1 + i % 3;
        world.Apply(m);
    }
    EXPECT_GT(ExpectSameMeshes(world), 5000u);
}

TEST(MesherKernels, NoiseAtTheDensityLimitsAndAroundZero) {
    // Every sign pattern occurs; zero is solid; the extremes make the largest and smallest steps.
    const std::vector<std::vector<int16_t>> fields = {
        {kDensityMin, kDensityMax},
        {-1, 0, 1},
        {kDensityMin, -1, 0, 1, 2, 3, 1000, kDensityMax},
    };
    for (const auto& values : fields) {
        VoxelWorld world({2, 2, 2}, std::make_shared<NoiseGenerator>(values));
        world.GenerateAll();
        EXPECT_GT(ExpectSameMeshes(world), 100000u);
    }
}

}  // namespace
}  // namespace loam::terrain
