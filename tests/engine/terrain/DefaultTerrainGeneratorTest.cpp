#include "engine/terrain/DefaultTerrainGenerator.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/terrain/SurfaceNetsMesher.h"
#include "engine/terrain/VoxelWorld.h"

namespace loam::terrain {
namespace {

// A small world: 4 × 6 × 4 chunks, ground at 64 m.
DefaultTerrainSettings Small(uint64_t seed) {
    DefaultTerrainSettings s;
    s.seed = seed;
    s.worldChunks = {4, 6, 4};
    return s;
}

bool SameVoxels(const VoxelChunk& a, const VoxelChunk& b) {
    for (int i = 0; i < kChunkVoxels; ++i)
        if (a.Density(i) != b.Density(i) || a.Texture(i) != b.Texture(i)) return false;
    return true;
}

TEST(DefaultTerrainGenerator, TheSeedDecidesEverythingStrataAndVeinsIncluded) {
    const DefaultTerrainGenerator a(Small(5)), b(Small(5)), other(Small(6));
    int differing = 0;
    for (int y = 2; y <= 3; ++y) {  // 32 to 64 m: the strata's depths
        VoxelChunk ca, cb, co;
        a.Generate({1, y, 2}, ca);
        b.Generate({1, y, 2}, cb);
        other.Generate({1, y, 2}, co);
        EXPECT_TRUE(SameVoxels(ca, cb));
        differing += !SameVoxels(ca, co);
    }
    EXPECT_GT(differing, 0);
    ASSERT_EQ(a.Strata().size(), 3u);
    EXPECT_EQ(a.Veins().size(), 12u * 5);
}

// A vertical shaft dug with plain soil from the surface down 28 m: its walls show the strata at
// their depths (coal seams, the metal band) below a topsoil of soil.
TEST(DefaultTerrainGenerator, AShaftsWallsShowTheStrataAtTheirDepths) {
    DefaultTerrainSettings s = Small(3);
    s.tunnelCount = 0;
    s.coalPockets = s.metalPockets = s.goldPockets = 0;
    s.veins = 0;
    auto generator = std::make_shared<DefaultTerrainGenerator>(s);
    VoxelWorld world(s.worldChunks, generator);
    world.GenerateAll();
    const float cx = 20.3f, cz = 12.2f;  // clear of the flat home area's centre and the chunk borders
    const float surface = generator->SurfaceHeight(cx, cz);
    TerrainModification shaft;
    shaft.brush = BrushType::Cube;
    shaft.action = ActionType::Dig;
    shaft.textureIndex = 0;
    shaft.size = 1.6f;
    for (float y = surface; y > surface - 28; y -= 1.0f) {
        shaft.position = {cx, y, cz};
        world.Apply(shaft);
    }
    SurfaceNetsMesher mesher;
    ChunkNeighbourhood n;
    ChunkMesh mesh;
    int wallVertices = 0, coal = 0, metal = 0;
    for (int y = 1; y <= 4; ++y) {
        world.Neighbourhood({1, y, 0}, n);
        mesher.Build(n, mesh);
        for (const TerrainVertex& v : mesh.vertices) {
            const Vector3 p = v.position + Vector3{kChunkWorldSize, y * kChunkWorldSize, 0};
            const bool wall =
                std::fabs(v.normal.y) < 0.3f && std::fabs(p.x - cx) < 2.2f && std::fabs(p.z - cz) < 2.2f;
            const float depth = surface - p.y;
            if (!wall || depth < 0.5f || depth > 26) continue;
            ++wallVertices;
            coal += v.weights[2] > 0;
            metal += v.weights[3] > 0;
            // The layer the generator puts at this depth shows in the vertex: its cell's solid
            // corners lie within a voxel of it, so near a boundary it may be the layer beside.
            const int above = generator->StratumAt(p.x, p.z, depth - 0.6f),
                      here = generator->StratumAt(p.x, p.z, depth),
                      below = generator->StratumAt(p.x, p.z, depth + 0.6f);
            EXPECT_GT(v.weights[above] + v.weights[here] + v.weights[below], 0) << "depth " << depth;
            if (depth < s.topsoilDepth - 0.6f) {
                EXPECT_EQ(v.weights[0], 255) << "depth " << depth;
            }
        }
    }
    EXPECT_GT(wallVertices, 200);
    EXPECT_GT(coal, 10);   // the seams show in the walls
    EXPECT_GT(metal, 10);  // and the metal band
}

TEST(DefaultTerrainGenerator, VeinsColourTheGroundAlongThem) {
    DefaultTerrainSettings s = Small(9);
    s.coalPockets = s.metalPockets = s.goldPockets = 0;
    const DefaultTerrainGenerator g(s);
    int checked = 0;
    for (const auto& vein : g.Veins()) {
        const Vector3 mid = (vein.a + vein.b) * 0.5f;
        // The voxel nearest the vein's axis.
        const int vx = static_cast<int>(std::lround(mid.x / kVoxelSize)),
                  vy = static_cast<int>(std::lround(mid.y / kVoxelSize)),
                  vz = static_cast<int>(std::lround(mid.z / kVoxelSize));
        const Vector3 voxel{vx * kVoxelSize, vy * kVoxelSize, vz * kVoxelSize};
        if ((voxel - mid).magnitude() > vein.radius - 0.05f) continue;  // the grid misses a thin one here
        VoxelChunk chunk;
        g.Generate({ChunkOfVoxel(vx), ChunkOfVoxel(vy), ChunkOfVoxel(vz)}, chunk);
        const uint8_t t = chunk.Texture(VoxelIndex(LocalOfVoxel(vx), LocalOfVoxel(vy), LocalOfVoxel(vz)));
        // A later vein may cross this one; either way the voxel shows a vein's ore.
        EXPECT_TRUE(t == 1 || t == 3) << int(t);
        ++checked;
    }
    EXPECT_GT(checked, 10);
}

}  // namespace
}  // namespace loam::terrain
