/*
 * Checks that Bullet's ray and contact queries find the terrain surface where the voxels put it.
 * The fixture carries flat ground with one crater through voxels, mesh and collision mesh into
 * shapes, with one collision object per chunk. The tests query that world through two helpers, a
 * downward ray and a sphere probe; no simulation step runs.
 */
#include "engine/terrain/TerrainChunkShape.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/terrain/SurfaceNetsMesher.h"
#include "engine/terrain/VoxelWorld.h"
#include "tests/engine/terrain/TestGenerators.h"

namespace loam::terrain {
namespace {

// A Bullet collision world holding the collision of chunks (0, 0, 0) and (1, 0, 0) of a dug
// flat ground, through TerrainChunkShape.
class TerrainChunkShapeTest : public ::testing::Test {
protected:
    void SetUp() override {
        world_ = std::make_unique<VoxelWorld>(ChunkCoord{2, 2, 2},
                                              std::make_shared<testing::FlatGenerator>(12.3f));
        world_->GenerateAll();
        TerrainModification m;
        m.position = {16, 12.3f, 8};  // on the border of the two chunks
        m.size = 2.5f;
        world_->Apply(m);
        bullet_ = std::make_unique<btCollisionWorld>(&dispatcher_, &broadphase_, &config_);
        for (int x = 0; x < 2; ++x) {
            ChunkNeighbourhood n;
            world_->Neighbourhood({x, 0, 0}, n);
            ChunkMesh mesh;
            SurfaceNetsMesher().Build(n, mesh);
            auto col = std::make_shared<ChunkCollisionMesh>();
            col->Build(mesh);
            shapes_.push_back(std::make_unique<TerrainChunkShape>(col));
            auto obj = std::make_unique<btCollisionObject>();
            obj->setCollisionShape(shapes_.back().get());
            btTransform t;
            t.setIdentity();
            // Mesh vertices are relative to their chunk, so chunk 1 is shifted by its 16 m width;
            // otherwise both would overlap at the origin.
            t.setOrigin(btVector3(x * kChunkWorldSize, 0, 0));
            obj->setWorldTransform(t);
            bullet_->addCollisionObject(obj.get());
            objects_.push_back(std::move(obj));
        }
        bullet_->updateAabbs();
    }
    // Bullet keeps plain pointers, and objects_ is declared after bullet_ and so destroyed before
    // it; the objects must leave the world while still alive.
    void TearDown() override {
        for (auto& o : objects_)
            bullet_->removeCollisionObject(o.get());
    }

    // A miss answers -1e9, so a hole in the collision surface fails the height checks.
    float GroundBelow(float x, float z) {
        btVector3 from(x, 30, z), to(x, -5, z);
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        bullet_->rayTest(from, to, cb);
        return cb.hasHit() ? cb.m_hitPointWorld.y() : -1e9f;
    }
    // The probe is never added to the world; contactTest reports its contact points with the
    // chunks one by one.
    int Contacts(btVector3 centre, float radius) {
        btSphereShape sphere(radius);
        btCollisionObject probe;
        probe.setCollisionShape(&sphere);
        btTransform t;
        t.setIdentity();
        t.setOrigin(centre);
        probe.setWorldTransform(t);
        struct Count : btCollisionWorld::ContactResultCallback {
            int n = 0;
            btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                                     const btCollisionObjectWrapper*, int, int) override {
                ++n;
                return 0;
            }
        } count;
        bullet_->contactTest(&probe, count);
        return count.n;
    }

    std::unique_ptr<VoxelWorld> world_;
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    std::unique_ptr<btCollisionWorld> bullet_;
    std::vector<std::unique_ptr<TerrainChunkShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

TEST_F(TerrainChunkShapeTest, BulletRaysHitTheGroundAndTheDugFloor) {
    EXPECT_NEAR(GroundBelow(4.3f, 8.2f), 12.3f, 1e-3f);
    EXPECT_NEAR(GroundBelow(16.0f, 8.0f), 12.3f - 2.5f, 0.06f);   // the crater on the chunk border
    // At 0.8 m and 0.4 m off the axis the sphere is sqrt(6.25 - 0.64 - 0.16), about 2.33 m deep,
    // well within the tolerance.
    EXPECT_NEAR(GroundBelow(15.2f, 8.4f), 12.3f - 2.35f, 0.08f);  // its floor, just in chunk 0
}

TEST_F(TerrainChunkShapeTest, BulletContactsTouchTheSurfaceOnly) {
    // The sphere's lowest point decides: 12.5 - 0.3 = 12.2 cuts the ground at 12.3, while 13.5 -
    // 0.3 = 13.2 clears it.
    EXPECT_GT(Contacts({4, 12.5f, 4}, 0.3f), 0);   // resting on the ground
    EXPECT_EQ(Contacts({4, 13.5f, 4}, 0.3f), 0);   // in the air
    EXPECT_GT(Contacts({16, 10.0f, 8}, 0.3f), 0);  // on the crater floor
    EXPECT_EQ(Contacts({16, 11.0f, 8}, 0.3f), 0);  // inside the crater
}

}  // namespace
}  // namespace loam::terrain
