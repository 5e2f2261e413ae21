#include "engine/terrain/SurfaceNetsMesher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include "engine/terrain/VoxelWorld.h"
#include "tests/engine/terrain/TestGenerators.h"

namespace loam::terrain {
namespace {

using testing::FlatGenerator;
using testing::UniformGenerator;

ChunkMesh MeshOf(const VoxelWorld& w, ChunkCoord c) {
    static SurfaceNetsMesher mesher;
    ChunkNeighbourhood n;
    w.Neighbourhood(c, n);
    ChunkMesh mesh;
    mesher.Build(n, mesh);
    return mesh;
}

TEST(SurfaceNetsMesher, FlatGroundLiesAtItsHeightAndFacesUp) {
    VoxelWorld w({2, 2, 2}, std::make_shared<FlatGenerator>(12.3f));
    w.GenerateAll();
    ChunkMesh m = MeshOf(w, {0, 0, 0});
    ASSERT_FALSE(m.Empty());
    EXPECT_EQ(m.TriangleCount(), 2u * 32 * 32);  // one quad per vertical grid edge of the chunk
    for (const TerrainVertex& v : m.vertices) {
        EXPECT_NEAR(v.position.y, 12.3f, 1e-3f);
        EXPECT_NEAR(v.normal.y, 1.0f, 1e-5f);
        EXPECT_EQ(v.weights[0], 255);
    }
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        const Vector3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                      c = m.vertices[m.indices[i + 2]].position;
        EXPECT_GT(Vector3::Cross(b - a, c - a).y, 0) << "triangle " << i / 3 << " faces down";
    }
    // The chunk above holds only air, the one below only rock, and their neighbours agree.
    EXPECT_TRUE(MeshOf(w, {0, 1, 0}).Empty());
}

// Rock up to the top layer of chunk row 0, air from row 1: both rows are uniform, and the
// surface lies between them.
class LayeredGenerator : public TerrainGenerator {
public:
    void Generate(ChunkCoord c, VoxelChunk& chunk) const override {
        chunk.SetUniformTexture(0);
        chunk.SetUniformDensity(static_cast<int16_t>(c.y == 0 ? -kGroundClamp : kGroundClamp));
    }
};

TEST(SurfaceNetsMesher, SurfaceBetweenTwoUniformChunksBelongsToTheLowerOne) {
    VoxelWorld w({2, 2, 2}, std::make_shared<LayeredGenerator>());
    w.GenerateAll();
    const ChunkMesh lower = MeshOf(w, {1, 0, 1});
    EXPECT_EQ(lower.TriangleCount(), 2u * 32 * 32);
    for (const TerrainVertex& v : lower.vertices)
        EXPECT_FLOAT_EQ(v.position.y, 15.75f);
    EXPECT_TRUE(MeshOf(w, {1, 1, 1}).Empty());
    // A dig that reaches into the air row only through its border voxels still shows.
    TerrainModification m;
    m.position = {8, 16.2f, 8};
    m.size = 1.5f;
    m.action = ActionType::Add;
    w.Apply(m);
    EXPECT_FALSE(MeshOf(w, {0, 1, 0}).Empty());
}

TEST(SurfaceNetsMesher, UniformNeighbourhoodHasNoMesh) {
    VoxelWorld w({3, 3, 3}, std::make_shared<UniformGenerator>(true));
    w.GenerateAll();
    EXPECT_TRUE(MeshOf(w, {1, 1, 1}).Empty());
}

TEST(SurfaceNetsMesher, TextureWeightsFollowTheGround) {
    // Gold below 12.1 m shows on the flat ground (its surface voxels at 12 m are gold); a dig
    // painting coal shows coal in its crater, blended into gold at the rim.
    VoxelWorld w({2, 2, 2}, std::make_shared<FlatGenerator>(12.3f, 12.1f, 1));
    w.GenerateAll();
    TerrainModification m;
    m.position = {8, 12.3f, 8};
    m.size = 3.0f;
    m.textureIndex = 2;
    m.action = ActionType::Dig;
    w.Apply(m);
    ChunkMesh mesh = MeshOf(w, {0, 0, 0});
    int coalFloor = 0, goldFar = 0, blended = 0;
    for (const TerrainVertex& v : mesh.vertices) {
        EXPECT_EQ(v.weights[0] + v.weights[1] + v.weights[2] + v.weights[3], 255);
        const float dx = v.position.x - 8, dz = v.position.z - 8;
        const float r2 = dx * dx + dz * dz;
        if (r2 < 1) coalFloor += v.weights[2] == 255;
        if (r2 > 36) goldFar += v.weights[1] == 255;
        blended += v.weights[1] > 0 && v.weights[2] > 0;
    }
    EXPECT_GT(coalFloor, 0);
    EXPECT_GT(goldFar, 0);
    EXPECT_GT(blended, 0);
}

// Flat ground at 12.3 m with a tunnel of radius 2 along x at 6 m (floor 4 m, ceiling 8 m),
// through the border of chunks 0 and 1.
VoxelWorld TunnelWorld() {
    VoxelWorld w({2, 2, 2}, std::make_shared<FlatGenerator>(12.3f));
    w.GenerateAll();
    TerrainModification m;
    m.size = 2.0f;
    m.action = ActionType::Dig;
    m.opacityIsTarget = true;  // overlapping digs make the union of their spheres
    for (float x = 2; x <= 30; x += 0.5f) {
        m.position = {x, 6, 8};
        w.Apply(m);
    }
    return w;
}

TEST(SurfaceNetsMesher, ATunnelFloorIsLessOpenThanOpenGround) {
    const VoxelWorld w = TunnelWorld();
    int floorCount = 0, floorSum = 0, groundCount = 0, groundMin = 255;
    for (ChunkCoord c : {ChunkCoord{0, 0, 0}, ChunkCoord{1, 0, 0}}) {
        const ChunkMesh m = MeshOf(w, c);
        for (const TerrainVertex& v : m.vertices) {
            const float x = v.position.x + c.x * kChunkWorldSize;
            if (v.normal.y < 0.9f || x < 6 || x > 26) continue;
            if (v.position.y < 4.5f && std::fabs(v.position.z - 8) < 0.8f) {
                ++floorCount;
                floorSum += v.openness;
            } else if (std::fabs(v.position.y - 12.3f) < 0.01f && v.position.z > 13) {
                ++groundCount;
                groundMin = std::min<int>(groundMin, v.openness);
            }
        }
    }
    ASSERT_GT(floorCount, 20);
    ASSERT_GT(groundCount, 20);
    EXPECT_EQ(groundMin, 255);  // nothing solid above or beside open ground
    // Half the floor's samples meet the ceiling or the walls.
    EXPECT_LE(floorSum / floorCount, 150);
    EXPECT_GE(floorSum / floorCount, 85);
}

TEST(SurfaceNetsMesher, AVertexSharedByTwoChunksHasTheSameOpennessInBoth) {
    const VoxelWorld w = TunnelWorld();
    using Key = std::tuple<long, long, long>;
    std::map<Key, int> first;
    int shared = 0;
    for (ChunkCoord c : {ChunkCoord{0, 0, 0}, ChunkCoord{1, 0, 0}}) {
        const ChunkMesh m = MeshOf(w, c);
        for (const TerrainVertex& v : m.vertices) {
            const Vector3 p = v.position + Vector3{c.x * kChunkWorldSize, 0, 0};
            const Key k{std::lround(p.x * 1e3), std::lround(p.y * 1e3), std::lround(p.z * 1e3)};
            if (c.x == 0) {
                first[k] = v.openness;
            } else if (auto it = first.find(k); it != first.end()) {
                ++shared;
                EXPECT_EQ(it->second, v.openness) << p.x << " " << p.y << " " << p.z;
            }
        }
    }
    EXPECT_GT(shared, 40);  // the tunnel's ring and the ground's row at the border
}

// Welds the meshes of several chunks and checks that every edge joins exactly two triangles
// with opposite directions: a closed, consistently oriented surface.
void ExpectWatertight(const VoxelWorld& w, const std::vector<ChunkCoord>& chunks) {
    using Key = std::tuple<long, long, long>;
    std::map<Key, int> ids;
    std::map<std::pair<int, int>, int> edges;  // directed edge -> count
    size_t triangles = 0;
    for (ChunkCoord c : chunks) {
        ChunkMesh m = MeshOf(w, c);
        EXPECT_FALSE(m.Empty()) << c.x << " " << c.y << " " << c.z;
        const Vector3 origin{c.x * kChunkWorldSize, c.y * kChunkWorldSize, c.z * kChunkWorldSize};
        std::vector<int> remap;
        for (const TerrainVertex& v : m.vertices) {
            const Vector3 p = v.position + origin;
            Key k{std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
            auto it = ids.emplace(k, static_cast<int>(ids.size())).first;
            remap.push_back(it->second);
        }
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            for (int e = 0; e < 3; ++e) {
                const int a = remap[m.indices[i + e]], b = remap[m.indices[i + (e + 1) % 3]];
                ++edges[{a, b}];
            }
            ++triangles;
        }
    }
    ASSERT_GT(triangles, 0u);
    int bad = 0;
    std::map<int, Key> where;
    for (const auto& [k, id] : ids)
        where[id] = k;
    for (const auto& [e, count] : edges) {
        const auto back = edges.find({e.second, e.first});
        if (count != 1 || back == edges.end() || back->second != 1) {
            ++bad;
            if (bad < 6)
                ADD_FAILURE() << "open edge at " << std::get<0>(where[e.first]) * 1e-4 << " "
                              << std::get<1>(where[e.first]) * 1e-4 << " "
                              << std::get<2>(where[e.first]) * 1e-4 << " count " << count;
        }
    }
    EXPECT_EQ(bad, 0);
}

TEST(SurfaceNetsMesher, DigAcrossAChunkCornerIsWatertight) {
    VoxelWorld w({2, 2, 2}, std::make_shared<UniformGenerator>(true));
    w.GenerateAll();
    TerrainModification m;
    m.position = {16.2f, 15.9f, 16.1f};
    m.size = 2.5f;
    m.action = ActionType::Dig;
    w.Apply(m);
    ExpectWatertight(
        w, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}});
}

TEST(SurfaceNetsMesher, AddedBlobAcrossAChunkCornerIsWatertight) {
    VoxelWorld w({2, 2, 2}, std::make_shared<UniformGenerator>(false));
    w.GenerateAll();
    TerrainModification m;
    m.position = {16.1f, 15.8f, 16.3f};
    m.size = 3.2f;
    m.action = ActionType::Add;
    w.Apply(m);
    m.position = {17.0f, 16.5f, 15.0f};
    m.size = 2.0f;
    w.Apply(m);
    ExpectWatertight(
        w, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}});
}

}  // namespace
}  // namespace loam::terrain
