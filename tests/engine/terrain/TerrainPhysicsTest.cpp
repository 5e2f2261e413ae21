// The terrain's chunks as the physics module sees them: MeshColliders on the "terrain" layer.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/terrain/TerrainChunk.h"
#include "engine/terrain/VoxelTerrain.h"
#include "tests/engine/terrain/TestGenerators.h"
#include "tests/support/EngineTest.h"

namespace loam::terrain {
namespace {

const Vector3 kOrigin{-10, -5, -10};

class TerrainPhysicsTest : public loam::test::EngineTest {
protected:
    VoxelTerrain* MakeTerrain(int workers) {
        GameObject* go = scene().CreateObject("Terrain");
        go->transform().SetPosition(kOrigin);
        auto* t = go->AddComponent<VoxelTerrain>();
        t->generator = std::make_shared<testing::FlatGenerator>(12.3f);
        t->worldChunks = {2, 2, 2};
        t->workerThreads = workers;
        scene().Begin();
        return t;
    }
    // Height above the terrain's origin of the first terrain-layer collider below (x, z).
    float GroundBelow(float x, float z, Collider** collider = nullptr) {
        RaycastHit hit;
        if (!Physics::Raycast(kOrigin + Vector3{x, 40, z}, Vector3::down(), hit, 100,
                              LayerMask::GetMask({"terrain"})))
            return -1e9f;
        if (collider) *collider = hit.collider;
        return hit.point.y - kOrigin.y;
    }
    bool Touches(float x, float y, float z, float r) {
        return Physics::CheckSphere(kOrigin + Vector3{x, y, z}, r, LayerMask::GetMask({"terrain"}));
    }
};

TEST_F(TerrainPhysicsTest, ChunkCollidersAreTaggedChildrenOfTheTerrainOnTheTerrainLayer) {
    VoxelTerrain* t = MakeTerrain(2);
    Collider* collider = nullptr;
    EXPECT_NEAR(GroundBelow(4.2f, 5.1f, &collider), 12.3f, 1e-3f);
    ASSERT_NE(collider, nullptr);
    GameObject& go = collider->gameObject();
    EXPECT_NE(go.GetComponent<MeshCollider>(), nullptr);
    EXPECT_EQ(go.tag, "Terrain");
    EXPECT_EQ(go.layer, LayerMask::NameToLayer("terrain"));
    EXPECT_EQ(go.transform().parent(), &t->transform());
}

TEST_F(TerrainPhysicsTest, ARayFromAboveHitsTheDugFloorAtTheRightHeight) {
    VoxelTerrain* t = MakeTerrain(2);
    t->Modify(kOrigin + Vector3{16, 12.3f, 8}, BrushType::Sphere, ActionType::Dig, 1, 0.5f, 2.5f);
    EXPECT_NEAR(GroundBelow(16, 8), 12.3f - 2.5f, 0.06f);  // a crater across two chunks
    EXPECT_NEAR(GroundBelow(16 + 2.0f, 8), 12.3f - 1.5f, 0.08f);
    EXPECT_TRUE(Touches(16, 9.9f, 8, 0.3f));    // on the floor
    EXPECT_FALSE(Touches(16, 11.0f, 8, 0.3f));  // in the hollow
}

TEST_F(TerrainPhysicsTest, BufferedDigReachesThePhysicsWithinTwoFrames) {
    VoxelTerrain* t = MakeTerrain(2);
    t->ModifyAsyncBuffered(kOrigin + Vector3{8, 12.3f, 8}, BrushType::Sphere, ActionType::Dig, 1, 0.5f, 2.5f);
    EXPECT_NEAR(GroundBelow(8, 8), 12.3f, 1e-3f);
    Step(2);
    EXPECT_NEAR(GroundBelow(8, 8), 12.3f - 2.5f, 0.06f);
}

// The workers prepare each chunk's collision shape with its mesh; the main thread installs that
// very shape on the chunk's MeshCollider.
TEST_F(TerrainPhysicsTest, ChunkCollidersUseTheShapeBuiltWithTheMesh) {
    VoxelTerrain* t = MakeTerrain(2);
    t->ModifyAsyncBuffered(kOrigin + Vector3{8, 12.3f, 8}, BrushType::Sphere, ActionType::Dig, 1, 0.5f, 2.5f);
    Step(2);
    GameObject* go = t->ChunkObject({0, 0, 0});
    ASSERT_NE(go, nullptr);
    const auto& shape = go->GetComponent<TerrainChunk>()->collision;
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(go->GetComponent<MeshCollider>()->prepared(), shape);
    EXPECT_EQ(shape->triangleCount(), go->GetComponent<TerrainChunk>()->mesh->TriangleCount());
}

class TerrainBodyTest : public TerrainPhysicsTest, public ::testing::WithParamInterface<int> {};

// A crate asleep on the ground wakes and falls into a dig under it, buffered or immediate.
TEST_P(TerrainBodyTest, ABodyRestingOnTheGroundFallsIntoADigUnderIt) {
    VoxelTerrain* t = MakeTerrain(GetParam());
    GameObject* crate = scene().CreateObject("crate");
    crate->transform().SetPosition(kOrigin + Vector3{8.2f, 12.3f + 0.25f, 7.9f});
    crate->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    auto* rb = crate->AddComponent<Rigidbody>();
    Step(180, 0.02);  // lands and falls asleep
    ASSERT_TRUE(rb->IsSleeping());
    ASSERT_NEAR(crate->transform().position().y - kOrigin.y, 12.3f + 0.25f, 0.05f);
    const Vector3 at = kOrigin + Vector3{8, 12.3f, 8};
    t->ModifyAsyncBuffered(at, BrushType::Sphere, ActionType::Dig, 1, 0.5f, 2.5f);
    Step(2, 0.02);
    EXPECT_FALSE(rb->IsSleeping());
    Step(100, 0.02);
    // The crater's floor lies 2.5 m below the surface; the crate rests on its curved bottom.
    EXPECT_NEAR(crate->transform().position().y - kOrigin.y, 12.3f - 2.5f + 0.25f, 0.15f);
    // Filling the crater again with Modify (immediate): the physics sees the ground back when it
    // returns.
    EXPECT_TRUE(Touches(8, 9.9f, 8, 0.3f));  // the crater's floor
    t->Modify(at, BrushType::Sphere, ActionType::Add, 1, 0.5f, 2.5f);
    EXPECT_NEAR(GroundBelow(8, 8), 12.3f, 1e-3f);
    EXPECT_FALSE(Touches(8, 9.9f, 8, 0.3f));  // no surface left down there
}

INSTANTIATE_TEST_SUITE_P(Workers, TerrainBodyTest, ::testing::Values(0, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 0 ? std::string("OnTheMainThread")
                                                    : std::to_string(info.param) + "Workers";
                         });

}  // namespace
}  // namespace loam::terrain
