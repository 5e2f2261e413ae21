// MeshCollider shapes prepared away from the main thread (MeshCollider::Prepare) and installed
// with SetPrepared; PreparedMeshShape's own ray cast.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "engine/physics/PreparedMeshShape.h"
#include "engine/physics/internal/World.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace loam::test {
namespace {

// FlatGrid for the tests without a world.
struct Grids : PhysicsTest {
    using PhysicsTest::FlatGrid;
};

// Prepare takes shared ownership of a constant mesh. A temporary grid is moved in; a named one is
// copied.
std::shared_ptr<const TriangleMesh> Shared(TriangleMesh m) {
    return std::make_shared<const TriangleMesh>(std::move(m));
}

// Height of the first surface below (x, z), or a large negative number for none.
float GroundBelow(float x, float z, int* triangle = nullptr) {
    // The ray starts at y = 5 and ends at y = -15. No mask is given, so the tests pick an (x, z)
    // away from other bodies. The triangle index is written only on a hit.
    RaycastHit hit;
    if (!Physics::Raycast(Ray({x, 5, z}, {0, -1, 0}), hit, 20)) return -1e9f;
    if (triangle) *triangle = hit.triangleIndex;
    return hit.point.y;
}

}  // namespace

TEST_F(PhysicsTest, AShapePreparedOnAnotherThreadIsSeenByRaysAndRestingBodiesOnceInstalled) {
    MeshCollider* ground = Ground("chunk", 8, 1.0f);
    GameObject* crate = Object("crate", {0.3f, 0.5f, 0.2f});
    crate->AddComponent<BoxCollider>();
    auto* rb = crate->AddComponent<Rigidbody>();
    StepPhysics(150);  // settles and falls asleep
    ASSERT_TRUE(rb->IsSleeping());

    std::shared_ptr<const PreparedMeshShape> lower;
    // The worker only builds the shape and does not touch the collider. Joining before the read
    // makes the result visible here, and the installation happens on this thread.
    std::thread worker([&] { lower = MeshCollider::Prepare(Shared(FlatGrid(8, 1.0f, -2.0f))); });
    worker.join();
    ASSERT_NE(lower, nullptr);
    EXPECT_EQ(lower->triangleCount(), 128u);
    EXPECT_NEAR(GroundBelow(2.2f, 2.1f), 0.0f, 1e-3f);  // nothing changes before the installation

    ground->SetPrepared(lower);
    EXPECT_EQ(ground->prepared(), lower);  // installed as it is, not rebuilt
    EXPECT_EQ(ground->mesh(), lower->mesh());
    // No step has run since SetPrepared, so the installation itself woke the crate, which can then
    // fall to the lower surface.
    EXPECT_FALSE(rb->IsSleeping());
    int triangle = -1;
    EXPECT_NEAR(GroundBelow(2.2f, 2.1f, &triangle), -2.0f, 1e-3f);
    EXPECT_GE(triangle, 0);
    EXPECT_LT(triangle, 128);
    StepPhysics(100);
    EXPECT_NEAR(crate->transform().position().y, -1.5f, 0.03f);
    // The first sphere spans y = -2.1 to -1.5 and meets the new surface; the second spans -0.5 to
    // 0.1 and would meet the old one at y = 0. The mask keeps the crate out.
    EXPECT_TRUE(Physics::CheckSphere({-3, -1.8f, 3}, 0.3f, LayerMask::GetMask({"terrain"})));
    EXPECT_FALSE(Physics::CheckSphere({-3, -0.2f, 3}, 0.3f, LayerMask::GetMask({"terrain"})));
}

TEST_F(PhysicsTest, SetPreparedWithNullEmptiesTheCollider) {
    MeshCollider* ground = Ground("chunk", 4, 1.0f);
    ASSERT_NEAR(GroundBelow(0.3f, 0.2f), 0.0f, 1e-3f);
    ground->SetPrepared(nullptr);
    // A null shape leaves an empty mesh rather than a null one, so mesh() can still be read.
    EXPECT_TRUE(ground->mesh()->indices.empty());
    EXPECT_EQ(GroundBelow(0.3f, 0.2f), -1e9f);
}

TEST_F(PhysicsTest, AShapePreparedForAnotherScaleIsRebuiltAtTheObjectsScale) {
    MeshCollider* ground = Ground("chunk", 4, 1.0f);
    ground->transform().SetLocalScale({1, 2, 1});
    Physics::SyncTransforms();
    auto shape = MeshCollider::Prepare(Shared(FlatGrid(4, 1.0f, -1.0f)));  // at scale one
    ground->SetPrepared(shape);
    // The surface at y = -1 is doubled by the y scale of 2. The shape is built anew for that
    // scale, but it still shares the source mesh.
    EXPECT_NEAR(GroundBelow(0.3f, 0.2f), -2.0f, 1e-3f);
    EXPECT_EQ(ground->prepared()->scale(), Vector3(1, 2, 1));
    EXPECT_EQ(ground->mesh(), shape->mesh());
}

// Installing a prepared shape from inside the step (a Bullet action) is refused like every other
// body change and carried out after the step.
TEST_F(PhysicsTest, SetPreparedDuringTheStepIsRefusedAndCarriedOutAfterIt) {
    MeshCollider* ground = Ground("chunk", 8, 1.0f);
    struct Action : btActionInterface {
        MeshCollider* ground;
        std::shared_ptr<const PreparedMeshShape> shape;
        bool sawLocked = false;
        float heightDuringStep = 0;
        void updateAction(btCollisionWorld*, btScalar) override {
            // Handing over an empty shape would clear the collider, so a call with nothing to
            // install returns early.
            if (!shape) return;
            sawLocked = PhysicsWorld::Get().locked();
            ground->SetPrepared(std::move(shape));
            heightDuringStep = GroundBelow(2.2f, 2.1f);
        }
        void debugDraw(btIDebugDraw*) override {}
    } action;
    action.ground = ground;
    action.shape = MeshCollider::Prepare(Shared(FlatGrid(8, 1.0f, -2.0f)));
    btDiscreteDynamicsWorld& bullet = PhysicsWorld::Get().impl().bullet();
    bullet.addAction(&action);
    StepPhysics();
    bullet.removeAction(&action);
    // This also proves that the action ran, as heightDuringStep starts at the expected value.
    EXPECT_TRUE(action.sawLocked);
    EXPECT_NEAR(action.heightDuringStep, 0.0f, 1e-3f);
    EXPECT_TRUE(Log::Contains(
        "Physics: changing the collider of 'chunk' (MeshCollider) refused during the physics step; it is "
        "carried out after the step",
        LogLevel::Error));
    EXPECT_NEAR(GroundBelow(2.2f, 2.1f), -2.0f, 1e-3f);
}

// ---- PreparedMeshShape::Raycast ----------------------------------------------------------------

TEST(PreparedMeshShape, RaycastHitsBothFacesWithTheNormalFacingTheOrigin) {
    auto shape = MeshCollider::Prepare(Shared(Grids::FlatGrid(6, 1.0f, 1.5f)));
    MeshRayHit hit;
    ASSERT_TRUE(shape->Raycast({0.3f, 4, -0.6f}, {0, -1, 0}, 10, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
    EXPECT_LT(hit.triangleIndex, 72u);
    ASSERT_TRUE(shape->Raycast({0.3f, -1, -0.6f}, {0, 1, 0}, 10, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-5f);
    // A slanted ray across several cells.
    const Vector3 dir = Vector3{1, -1, 0.5f}.normalized();
    // The direction is (1, -1, 0.5) divided by its length 1.5, so a drop of 2 m takes 2 / 0.667 =
    // 3 m along the ray and ends at x = -0.5, z = 0.
    ASSERT_TRUE(shape->Raycast({-2.5f, 3.5f, -1}, dir, 10, hit));
    EXPECT_NEAR(hit.distance, 2.0f / -dir.y, 1e-4f);
    // Short of the surface, pointing away, beside the mesh.
    EXPECT_FALSE(shape->Raycast({0.3f, 4, -0.6f}, {0, -1, 0}, 2.4f, hit));
    EXPECT_FALSE(shape->Raycast({0.3f, 4, -0.6f}, {0, 1, 0}, 10, hit));
    EXPECT_FALSE(shape->Raycast({4.5f, 4, 0}, {0, -1, 0}, 10, hit));
}

TEST(PreparedMeshShape, BadTrianglesAreLeftOutAndAnEmptyMeshHasAZeroBox) {
    TriangleMesh m = Grids::FlatGrid(2, 1.0f);
    m.indices.insert(m.indices.end(), {0, 1, 99});  // an index out of range
    m.indices.insert(m.indices.end(), {0, 0, 1});   // no area
    auto shape = MeshCollider::Prepare(Shared(m));
    // The grid has 9 vertices, so index 99 is out of range; the 2 × 2 × 2 = 8 grid triangles
    // remain.
    EXPECT_EQ(shape->triangleCount(), 8u);
    EXPECT_EQ(shape->boundsMin(), Vector3(-1, 0, -1));
    EXPECT_EQ(shape->boundsMax(), Vector3(1, 0, 1));
    // A null mesh still yields a shape, one that can be asked for its bounds and misses the ray.
    auto empty = MeshCollider::Prepare(nullptr);
    EXPECT_EQ(empty->triangleCount(), 0u);
    EXPECT_EQ(empty->boundsMin(), Vector3::zero());
    EXPECT_EQ(empty->boundsMax(), Vector3::zero());
    MeshRayHit hit;
    EXPECT_FALSE(empty->Raycast({0, 1, 0}, {0, -1, 0}, 10, hit));
}

// One prepared shape read by several threads at once gives every thread the same answers.
TEST(PreparedMeshShape, ManyThreadsMayCastRaysAtOneShape) {
    auto shape = MeshCollider::Prepare(Shared(Grids::FlatGrid(16, 0.5f, -1.0f)));
    constexpr int kThreads = 4, kRays = 400;
    // Each thread writes to its own element, so the results need no lock; the shape is shared but
    // only read.
    std::vector<int> hits(kThreads, 0);
    std::vector<float> sums(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kRays; ++i) {
                // The origins run along the grid's diagonal from (-3.9, 3.9) to about (3.88,
                // -3.88). A few rays near the ends drift past the edge at 4 before reaching the
                // surface, which is why just over 360 of 400 hits suffice below.
                const Vector3 o{-3.9f + 0.0195f * i, 2, 3.9f - 0.0195f * i};
                MeshRayHit hit;
                if (shape->Raycast(o, Vector3{0.1f, -1, 0.05f}.normalized(), 5, hit)) {
                    ++hits[t];
                    sums[t] += hit.distance;
                }
            }
        });
    for (auto& th : threads)
        th.join();
    EXPECT_GT(hits[0], kRays * 9 / 10);
    for (int t = 1; t < kThreads; ++t) {
        EXPECT_EQ(hits[t], hits[0]);
        // Exact equality holds because every thread adds the same distances in the same order.
        EXPECT_EQ(sums[t], sums[0]);
    }
}

}  // namespace loam::test
