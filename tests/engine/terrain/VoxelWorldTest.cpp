#include "engine/terrain/VoxelWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/engine/terrain/TestGenerators.h"

namespace loam::terrain {
namespace {

using testing::FlatGenerator;
using testing::UniformGenerator;

std::vector<int16_t> Densities(const VoxelWorld& w) {
    std::vector<int16_t> out;
    const ChunkCoord s = w.Size();
    for (int z = 0; z < s.z * kChunkSize; ++z)
        for (int y = 0; y < s.y * kChunkSize; ++y)
            for (int x = 0; x < s.x * kChunkSize; ++x)
                out.push_back(w.Density(x, y, z));
    return out;
}

std::vector<uint8_t> Textures(const VoxelWorld& w) {
    std::vector<uint8_t> out;
    const ChunkCoord s = w.Size();
    for (int z = 0; z < s.z * kChunkSize; ++z)
        for (int y = 0; y < s.y * kChunkSize; ++y)
            for (int x = 0; x < s.x * kChunkSize; ++x)
                out.push_back(w.Texture(x, y, z));
    return out;
}

TerrainModification Mod(Vector3 p, BrushType b, ActionType a, float size, float opacity = 0.5f) {
    TerrainModification m;
    m.position = p;
    m.brush = b;
    m.action = a;
    m.size = size;
    m.opacity = opacity;
    m.textureIndex = 1;
    return m;
}

struct BrushCase {
    BrushType brush;
    float size;
    float opacity;
    bool upsideDown;
};

class DigThenAdd : public ::testing::TestWithParam<BrushCase> {};

TEST_P(DigThenAdd, RestoresTheGround) {
    VoxelWorld w({2, 2, 2}, std::make_shared<FlatGenerator>(12.3f));
    w.GenerateAll();
    const std::vector<int16_t> before = Densities(w);
    // At a chunk corner, so that the edit spans eight chunks.
    TerrainModification m =
        Mod({16.1f, 12.3f, 15.8f}, GetParam().brush, ActionType::Dig, GetParam().size, GetParam().opacity);
    m.stalagmiteHeight = 5;
    m.stalagmiteUpsideDown = GetParam().upsideDown;
    ASSERT_TRUE(w.Apply(m));
    EXPECT_NE(Densities(w), before);
    m.action = ActionType::Add;
    ASSERT_TRUE(w.Apply(m));
    EXPECT_EQ(Densities(w), before);
}

std::string BrushCaseName(const ::testing::TestParamInfo<BrushCase>& info) {
    static const char* const kShapes[] = {"Sphere", "Cube", "Stalagmite"};
    return kShapes[static_cast<int>(info.param.brush)] + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Brushes, DigThenAdd,
                         ::testing::Values(BrushCase{BrushType::Sphere, 2.5f, 0.5f, false},
                                           BrushCase{BrushType::Sphere, 4.0f, 1.0f, false},
                                           BrushCase{BrushType::Cube, 2.0f, 0.5f, false},
                                           BrushCase{BrushType::Stalagmite, 2.0f, 0.7f, true}),
                         BrushCaseName);

TEST(VoxelWorld, PaintChangesOnlyTextures) {
    VoxelWorld w({2, 2, 2}, std::make_shared<FlatGenerator>(12.0f));
    w.GenerateAll();
    const std::vector<int16_t> densities = Densities(w);
    TerrainModification m = Mod({8, 12, 8}, BrushType::Sphere, ActionType::Paint, 2.0f);
    m.textureIndex = 3;
    ASSERT_TRUE(w.Apply(m));
    EXPECT_EQ(Densities(w), densities);
    // Solid ground inside the brush is painted; ground outside and air are not.
    EXPECT_EQ(w.Texture(16, 22, 16), 3);  // (8, 11, 8) m
    EXPECT_EQ(w.Texture(16, 20, 16), 3);  // 2 m below: on the brush's edge
    EXPECT_EQ(w.Texture(16, 18, 16), 0);  // 3 m below
    EXPECT_EQ(w.Texture(24, 22, 16), 0);  // 4 m aside
    EXPECT_EQ(w.Texture(16, 25, 16), 0);  // air
}

TEST(VoxelWorld, OpacityIsStrengthThatAddsUp) {
    // Deep rock: a dig of opacity 0.5 empties exactly the brush, 1.0 one voxel more, and two of
    // 0.25 do what one of 0.5 does.
    VoxelWorld once({2, 2, 2}, std::make_shared<UniformGenerator>(true));
    VoxelWorld twice({2, 2, 2}, std::make_shared<UniformGenerator>(true));
    VoxelWorld strong({2, 2, 2}, std::make_shared<UniformGenerator>(true));
    once.GenerateAll(), twice.GenerateAll(), strong.GenerateAll();
    const Vector3 c{16, 16, 16};
    once.Apply(Mod(c, BrushType::Sphere, ActionType::Dig, 3.0f, 0.5f));
    twice.Apply(Mod(c, BrushType::Sphere, ActionType::Dig, 3.0f, 0.25f));
    twice.Apply(Mod(c, BrushType::Sphere, ActionType::Dig, 3.0f, 0.25f));
    strong.Apply(Mod(c, BrushType::Sphere, ActionType::Dig, 3.0f, 1.0f));
    for (int i = 0; i <= 8; ++i) {  // along +x from the centre, voxel 32 + i lies i * 0.5 m out
        const float r = i * kVoxelSize;
        EXPECT_EQ(once.Density(32 + i, 32, 32) > 0, r < 3.0f) << r;
        EXPECT_NEAR(twice.Density(32 + i, 32, 32), once.Density(32 + i, 32, 32), 1) << r;
        EXPECT_EQ(strong.Density(32 + i, 32, 32) > 0, r < 3.5f) << r;
    }
}

TEST(VoxelWorld, OpacityIsTargetDoesNotAccumulate) {
    VoxelWorld w({2, 2, 2}, std::make_shared<UniformGenerator>(true));
    w.GenerateAll();
    TerrainModification m = Mod({16, 16, 16}, BrushType::Sphere, ActionType::Dig, 3.0f, 0.5f);
    m.opacityIsTarget = true;
    ASSERT_TRUE(w.Apply(m));
    const std::vector<int16_t> after = Densities(w);
    EXPECT_FALSE(w.Apply(m));  // already at the target: nothing changes
    EXPECT_EQ(Densities(w), after);
    for (int i = 0; i <= 8; ++i)
        EXPECT_EQ(w.Density(32 + i, 32, 32) > 0, i * kVoxelSize < 3.0f) << i;
    // A weaker target leaves the deeper hole alone.
    m.opacity = 0.3f;
    EXPECT_FALSE(w.Apply(m));
    // Target add fills back what was dug.
    m.action = ActionType::Add;
    m.opacity = 0.5f;
    ASSERT_TRUE(w.Apply(m));
    for (int i = 0; i <= 8; ++i)
        EXPECT_LE(w.Density(32 + i, 32, 32), 0) << i;
}

TEST(VoxelWorld, StalagmiteHasItsHeight) {
    struct Case {
        bool upsideDown;
        float baseY;
        float tipY;
    };
    for (const Case& k : {Case{false, 6.0f, 14.0f}, Case{true, 26.0f, 18.0f}}) {
        VoxelWorld w({2, 2, 2}, std::make_shared<UniformGenerator>(false));
        w.GenerateAll();
        TerrainModification m = Mod({16, k.baseY, 16}, BrushType::Stalagmite, ActionType::Add, 2.0f);
        m.stalagmiteHeight = 8;
        m.stalagmiteUpsideDown = k.upsideDown;
        ASSERT_TRUE(w.Apply(m));
        const float dir = k.upsideDown ? -1.0f : 1.0f;
        EXPECT_TRUE(w.IsSolid({16, k.baseY + dir * 0.25f, 16}));
        EXPECT_TRUE(w.IsSolid({16, k.tipY - dir * 0.75f, 16}));
        EXPECT_FALSE(w.IsSolid({16, k.tipY + dir * 0.25f, 16}));
        EXPECT_FALSE(w.IsSolid({16, k.baseY - dir * 0.25f, 16}));
        // Narrower towards the tip: at half height the radius is about 1 m.
        const float mid = (k.baseY + k.tipY) * 0.5f;
        EXPECT_TRUE(w.IsSolid({16.6f, mid, 16}));
        EXPECT_FALSE(w.IsSolid({17.5f, mid, 16}));
    }
}

TEST(VoxelWorld, DigPaintsTheExposedSurfaceAndAddBringsItsSoil) {
    VoxelWorld w({2, 2, 2}, std::make_shared<FlatGenerator>(12.0f));
    w.GenerateAll();
    TerrainModification dig = Mod({8, 12, 8}, BrushType::Sphere, ActionType::Dig, 2.0f);
    dig.textureIndex = 2;
    w.Apply(dig);
    EXPECT_EQ(w.Texture(16, 19, 16), 2);  // floor of the crater at (8, 9.5, 8) m
    EXPECT_EQ(w.Texture(16, 14, 16), 0);  // deeper ground is untouched
    TerrainModification add = Mod({20, 12, 20}, BrushType::Sphere, ActionType::Add, 2.0f);
    add.textureIndex = 3;
    w.Apply(add);
    EXPECT_EQ(w.Texture(40, 27, 40), 3);  // new soil at (20, 13.5, 20) m
    EXPECT_EQ(w.Texture(40, 20, 40), 0);  // the ground below keeps its texture
}

TEST(VoxelWorld, ResetPutsTheGeneratedGroundBack) {
    VoxelWorld w({2, 2, 2}, std::make_shared<FlatGenerator>(12.0f));
    w.GenerateAll();
    const std::vector<int16_t> densities = Densities(w);
    const std::vector<uint8_t> textures = Textures(w);
    w.Apply(Mod({8, 12, 8}, BrushType::Sphere, ActionType::Dig, 2.5f, 0.8f));
    w.Apply(Mod({8, 12, 8}, BrushType::Cube, ActionType::Reset, 4.0f));
    EXPECT_EQ(Densities(w), densities);
    EXPECT_EQ(Textures(w), textures);
}

TEST(VoxelWorld, SmoothFlattensABump) {
    VoxelWorld w({2, 2, 2}, std::make_shared<FlatGenerator>(12.0f));
    w.GenerateAll();
    w.Apply(Mod({8, 12, 8}, BrushType::Cube, ActionType::Add, 1.0f));
    const float before = w.DensityAt({8, 12.75f, 8});
    for (int i = 0; i < 4; ++i)
        w.Apply(Mod({8, 12.5f, 8}, BrushType::Sphere, ActionType::Smooth, 2.5f));
    EXPECT_GT(w.DensityAt({8, 12.75f, 8}), before);
}

TEST(VoxelWorld, MarksEditedChunksAndTheNeighboursThatReadThem) {
    VoxelWorld w({3, 3, 3}, std::make_shared<FlatGenerator>(24.0f));
    w.GenerateAll();
    (void)w.TakeDirty();
    // A small dig in the middle of chunk (1, 1, 1), away from its faces: only that chunk.
    w.Apply(Mod({24, 24, 24}, BrushType::Sphere, ActionType::Dig, 1.0f));
    std::vector<DirtyChunk> d = w.TakeDirty();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].coord, (ChunkCoord{1, 1, 1}));
    EXPECT_EQ(d[0].flags, kDirtyMesh | kDirtyShape);
    // Paint marks the mesh only.
    TerrainModification paint = Mod({24, 24, 24}, BrushType::Sphere, ActionType::Paint, 1.0f);
    paint.textureIndex = 2;
    w.Apply(paint);
    d = w.TakeDirty();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].flags, kDirtyMesh);
    // A dig touching the face x = 16 m also dirties the chunk on the other side.
    w.Apply(Mod({17, 24, 24}, BrushType::Sphere, ActionType::Dig, 1.0f));
    d = w.TakeDirty();
    ASSERT_EQ(d.size(), 2u);
}

TEST(VoxelWorld, EmptyCountFollowsEdits) {
    VoxelWorld w({1, 1, 1}, std::make_shared<UniformGenerator>(true));
    w.GenerateAll();
    EXPECT_EQ(w.Chunk({0, 0, 0}).EmptyCount(), 0);
    // A cube of half edge 0.75 m at a voxel empties the 3 x 3 x 3 voxels inside it; voxels on the
    // brush's surface itself end at density 0, which is solid.
    TerrainModification m = Mod({8, 8, 8}, BrushType::Cube, ActionType::Dig, 0.75f);
    m.opacity = 0.5f;
    w.Apply(m);
    EXPECT_EQ(w.Chunk({0, 0, 0}).EmptyCount(), 27);
}

}  // namespace
}  // namespace loam::terrain
