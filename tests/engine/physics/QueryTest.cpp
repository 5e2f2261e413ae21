/*
 * Places a few colliders in a world and checks what rays, sphere overlaps and box overlaps find
 * there, by distance, layer mask, trigger setting and exact shape. Queries read the world as it
 * stands when they are called: changes to layers, enabled or active state and collider dimensions
 * show at once, while a moved or scaled object is found at its new pose after SyncTransforms or a
 * step. Several tests are tables whose rows hold the input and the expected result, and each row
 * starts from the fixture's fresh world.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/CaseName.h"

namespace loam::test {

// ---- Raycast reach ---------------------------------------------------------------------------

struct ReachCase {
    const char* target;  // "box" or "mesh"
    float surface;       // distance from the ray origin to the surface, metres
    bool hits;           // with a reach of 10
};
// Printed in test names and failure messages.
inline void PrintTo(const ReachCase& c, std::ostream* os) {
    *os << c.target << " at " << c.surface << " m";
}

class RaycastReach : public PhysicsTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(RaycastReach, HitsWithinReachOnly) {
    const ReachCase c = GetParam();
    if (std::string(c.target) == "box") {
        // The wall is 1 m deep, so its centre sits 0.5 m behind the wanted surface: 9.9 puts the
        // centre at 10.4 and the near face at 9.9.
        Box("wall", {0, 0, c.surface + 0.5f}, {4, 4, 1});
    } else {
        // The ray points down onto a flat mesh `surface` metres below its origin.
        Ground("ground");
    }
    const Ray ray =
        std::string(c.target) == "box" ? Ray({0, 0, 0}, {0, 0, 1}) : Ray({0.3f, c.surface, 0.2f}, {0, -1, 0});
    RaycastHit hit;
    EXPECT_EQ(Physics::Raycast(ray, hit, 10.0f), c.hits);
    if (c.hits) {
        EXPECT_NEAR(hit.distance, c.surface, 1e-3f);
        EXPECT_NEAR(Vector3::Distance(hit.point, ray.GetPoint(c.surface)), 0.0f, 1e-3f);
        EXPECT_NEAR(Vector3::Dot(hit.normal, -ray.direction), 1.0f, 1e-4f);  // faces the ray
        ASSERT_NE(hit.collider, nullptr);
        EXPECT_EQ(hit.collider->name(), std::string(c.target) == "box" ? "wall" : "ground");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RaycastReach,
                         ::testing::Values(ReachCase{"box", 9.9f, true}, ReachCase{"box", 10.5f, false},
                                           ReachCase{"box", 0.5f, true}, ReachCase{"mesh", 9.9f, true},
                                           ReachCase{"mesh", 10.5f, false}, ReachCase{"mesh", 2.0f, true}),
                         loam::test::CaseName{});

TEST_F(PhysicsTest, RaycastReportsTheMeshTriangleAndMissesWhenUnlimitedRayPointsAway) {
    Ground("ground", 4, 1.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0.25f, 5, 0.75f}, {0, -1, 0}), hit));
    EXPECT_GE(hit.triangleIndex, 0);
    EXPECT_LT(hit.triangleIndex, 32);
    // Without a distance the ray has no end, yet a surface behind its origin is not found.
    EXPECT_FALSE(Physics::Raycast(Ray({0.25f, 5, 0.75f}, {0, 1, 0}), hit));
    // From below, the mesh is hit as well (both sides), with the normal facing the ray.
    ASSERT_TRUE(Physics::Raycast(Ray({0.25f, -3, 0.75f}, {0, 1, 0}), hit));
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-4f);
}

// A mesh's rays are answered in the object's own frame: moved and turned walls, the nearer of
// two, a ray that stops short of the nearer and a mask that hides it.
TEST_F(PhysicsTest, RaysMeetTurnedAndMovedMeshesInTheirOwnFrameNearestFirst) {
    auto wall = [&](const std::string& name, float z, int layer) {
        MeshCollider* m = Ground(name, 4, 1.0f, layer);
        // The flat grid turned upright about x, facing the ray's origin, `z` metres away.
        m->transform().SetPositionAndRotation({0.5f, 0.25f, z}, Quaternion::Euler(90, 0, 0));
        return m;
    };
    // The far wall is created first, so answering in creation order would give the wrong one.
    wall("far", 7.0f, LayerMask::kTerrain);
    wall("near", 3.0f, LayerMask::kDefault);
    // The walls were moved after their meshes were set, and static colliders take their new pose
    // at a step or sync.
    StepPhysics();
    struct Case {
        float reach;
        LayerMask mask;
        const char* expected;  // "" for a miss
        float distance;
    };
    // The third row stops 0.5 m short of the near wall. In the fourth the mask hides the near wall
    // and the far one lies beyond the reach of 5.
    const Case cases[] = {{10, LayerMask::Everything(), "near", 3.0f},
                          {10, LayerMask::FromLayer(LayerMask::kTerrain), "far", 7.0f},
                          {2.5f, LayerMask::Everything(), "", 0},
                          {5, LayerMask::FromLayer(LayerMask::kTerrain), "", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        RaycastHit hit;
        const bool found = Physics::Raycast(Ray({0.3f, 0.6f, 0}, {0, 0, 1}), hit, c.reach, c.mask);
        ASSERT_EQ(found, std::string(c.expected) != "");
        if (!found) continue;
        EXPECT_EQ(hit.collider->name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_NEAR(hit.point.z, c.distance, 1e-4f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);  // world frame, facing the ray
        EXPECT_GE(hit.triangleIndex, 0);
        EXPECT_LT(hit.triangleIndex, 32);
    }
}

// ---- Masks ------------------------------------------------------------------------------------

struct MaskCase {
    const char* name;
    LayerMask mask;
    const char* expected;  // collider hit, or "" for a miss
};

class RaycastMask : public PhysicsTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(RaycastMask, SeesOnlyTheLayersOfTheMask) {
    const MaskCase c = GetParam();
    // Both boxes lie on the ray, with near faces at z = 1.5 and 5.5. The mask must apply before
    // the nearest hit is chosen, or the player would hide the terrain when its layer is left out.
    Box("player", {0, 0, 2}, {1, 2, 1}, LayerMask::kPlayer);
    Box("terrain", {0, 0, 6}, {4, 4, 1}, LayerMask::kTerrain);
    RaycastHit hit;
    const bool any = Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 10.0f, c.mask);
    EXPECT_EQ(any, std::string(c.expected) != "");
    if (any) {
        EXPECT_EQ(hit.collider->name(), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RaycastMask,
    ::testing::Values(MaskCase{"everything", LayerMask::Everything(), "player"},
                      MaskCase{"terrainOnly", LayerMask::FromLayer(LayerMask::kTerrain), "terrain"},
                      MaskCase{"notPlayer", ~LayerMask::FromLayer(LayerMask::kPlayer), "terrain"},
                      MaskCase{"playerOnly", LayerMask::FromLayer(LayerMask::kPlayer), "player"},
                      MaskCase{"treasure", LayerMask::FromLayer(LayerMask::kTreasure), ""},
                      MaskCase{"nothing", LayerMask::Nothing(), ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, MasksByNameMatchMasksByBits) {
    Box("rock", {0, 0, 3}, {1, 1, 1}, LayerMask::kDefault);
    // The small sphere sits inside the box, so every query below reaches both shapes and the mask
    // alone decides the count.
    Sphere("piece", {0, 0, 3}, 0.2f, LayerMask::kSoilPiece);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 3}, 0.5f, LayerMask::GetMask({"SoilPiece"})).size(), 1u);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 3}, 0.5f, LayerMask::FromLayer(9)).size(), 1u);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 3}, 0.5f, LayerMask::GetMask({"SoilPiece", "Default"})).size(),
              2u);
}

// A layer changed after the collider joined the world counts from the next query on.
TEST_F(PhysicsTest, LayerChangesApplyToQueriesAtOnce) {
    BoxCollider* box = Box("pile", {0, 0, 3}, {1, 1, 1}, LayerMask::kDefault);
    const LayerMask terrain = LayerMask::GetMask({"terrain"});
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 3}, 0.2f, terrain));
    // The layer is written directly to the object, with no sync or step before the next query.
    box->gameObject().layer = LayerMask::NameToLayer("terrain");
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 3}, 0.2f, terrain));
}

// ---- Rays that start inside ------------------------------------------------------------------

TEST_F(PhysicsTest, RayStartingInsideAShapeDoesNotHitIt) {
    // The ray leaves the sphere through its surface at 0.5 m, and that exit does not count. The
    // first hit is the wall, whose near face is at 5 - 0.5 = 4.5.
    Sphere("head", {0, 0, 0}, 0.5f);
    Box("wall", {0, 0, 5}, {2, 2, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider->name(), "wall");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

// ---- Overlaps --------------------------------------------------------------------------------

struct OrderCase {
    const char* name;
    bool terrainFirst;
};

class OverlapOrder : public PhysicsTest, public ::testing::WithParamInterface<OrderCase> {};

// A soil piece resting on a rock that lies on the terrain sees both; the order is creation order.
TEST_P(OverlapOrder, RockAndTerrainInCreationOrder) {
    const OrderCase c = GetParam();
    MeshCollider* ground = nullptr;
    BoxCollider* rock = nullptr;
    if (c.terrainFirst) ground = Ground("terrain");
    rock = Box("rock", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, LayerMask::kDefault);
    if (!c.terrainFirst) ground = Ground("terrain");
    const LayerMask mask = LayerMask::GetMask({"Default", "terrain"});
    // The sphere reaches both: the rock's side at x = 0.25 is 0.15 m from its centre and the
    // ground 0.3 m, both below the radius of 0.4.
    const std::vector<Collider*> found = Physics::OverlapSphere({0.4f, 0.3f, 0}, 0.4f, mask);
    ASSERT_EQ(found.size(), 2u);
    // The casts give both branches of the conditional one type, since the two collider pointers do
    // not convert to each other.
    EXPECT_EQ(found[0], c.terrainFirst ? static_cast<Collider*>(ground) : static_cast<Collider*>(rock));
    EXPECT_EQ(found[1], c.terrainFirst ? static_cast<Collider*>(rock) : static_cast<Collider*>(ground));
    // The same query twice gives the same list.
    EXPECT_EQ(Physics::OverlapSphere({0.4f, 0.3f, 0}, 0.4f, mask), found);
}

INSTANTIATE_TEST_SUITE_P(Table, OverlapOrder,
                         ::testing::Values(OrderCase{"terrainFirst", true}, OrderCase{"rockFirst", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SphereCase {
    const char* name;
    Vector3 center;
    float radius;
    bool found;
};

class OverlapSphereExact : public PhysicsTest, public ::testing::WithParamInterface<SphereCase> {};

// Exact shapes: a sphere near a box's corner but outside it finds nothing, although it overlaps
// the box's bounds.
TEST_P(OverlapSphereExact, AgainstAUnitBox) {
    const SphereCase c = GetParam();
    Box("box", {0, 0, 0}, {2, 2, 2});
    EXPECT_EQ(Physics::OverlapSphere(c.center, c.radius).size(), c.found ? 1u : 0u);
    EXPECT_EQ(Physics::CheckSphere(c.center, c.radius), c.found);
}

// The box reaches from -1 to 1 on each axis. The face row gets to 1.4 - 0.5 = 0.9 and touches it;
// nearFace stops at 1.1. A sphere of 0.7 at the corner reaches 0.75 on each axis, inside the
// bounds, yet is still short of the corner itself.
INSTANTIATE_TEST_SUITE_P(Table, OverlapSphereExact,
                         ::testing::Values(SphereCase{"inside", {0, 0, 0}, 0.1f, true},
                                           SphereCase{"face", {1.4f, 0, 0}, 0.5f, true},
                                           SphereCase{"nearFace", {1.6f, 0, 0}, 0.5f, false},
                                           // distance to the corner (1,1,1) is √3 × 0.45 ≈ 0.78
                                           SphereCase{"cornerOutside", {1.45f, 1.45f, 1.45f}, 0.7f, false},
                                           SphereCase{"cornerInside", {1.45f, 1.45f, 1.45f}, 0.85f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BoxCase {
    const char* name;
    Vector3 center;
    float yawDeg;
    bool found;
};

class OverlapBoxOriented : public PhysicsTest, public ::testing::WithParamInterface<BoxCase> {};

// A 4 m × 0.5 m × 0.5 m query box along X; a small sphere 1.5 m along +Z.
TEST_P(OverlapBoxOriented, TurnedVersusOffset) {
    const BoxCase c = GetParam();
    Sphere("target", {0, 0, 1.5f}, 0.2f);
    // The size is given as half extents, so {2, 0.25, 0.25} is the 4 m box.
    const auto found = Physics::OverlapBox(c.center, {2, 0.25f, 0.25f}, Quaternion::Euler(0, c.yawDeg, 0));
    EXPECT_EQ(found.size(), c.found ? 1u : 0u);
}

// The sphere covers z from 1.3 to 1.7. Unturned, the box ends at z = 0.25; turned by 90 degrees it
// reaches z = 2. At 45 degrees its axis passes 1.5 × 0.707 = 1.06 m from the sphere's centre, more
// than 0.25 + 0.2. Moved to z = 2 it begins at 1.75, just past the sphere.
INSTANTIATE_TEST_SUITE_P(Table, OverlapBoxOriented,
                         ::testing::Values(BoxCase{"unrotated", {0, 0, 0}, 0, false},
                                           BoxCase{"turned90", {0, 0, 0}, 90, true},
                                           BoxCase{"unrotatedOffset", {0, 0, 1.5f}, 0, true},
                                           BoxCase{"turned45", {0, 0, 0}, 45, false},
                                           BoxCase{"offsetTooFar", {0, 0, 2.0f}, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, TriggersAreSeenUnlessIgnored) {
    BoxCollider* zone = Box("zone", {0, 0, 3}, {2, 2, 2});
    zone->SetTrigger(true);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 10));
    // Triggers are found by default, and a caller that wants solid shapes only has to ask for
    // QueryTriggers::Ignore.
    EXPECT_FALSE(
        Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 10, LayerMask::Everything(), QueryTriggers::Ignore));
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 3}, 0.5f).size(), 1u);
    EXPECT_TRUE(
        Physics::OverlapSphere({0, 0, 3}, 0.5f, LayerMask::Everything(), QueryTriggers::Ignore).empty());
}

TEST_F(PhysicsTest, DisabledAndInactiveCollidersAreOutOfTheWorld) {
    BoxCollider* box = Box("box", {0, 0, 3}, {1, 1, 1});
    ASSERT_TRUE(Physics::CheckSphere({0, 0, 3}, 0.1f));
    // Switching the component off takes it out of the world at once; no step or sync is needed,
    // and switching it on brings it back in the same way.
    box->SetEnabled(false);
    EXPECT_FALSE(box->inWorld());
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 3}, 0.1f));
    box->SetEnabled(true);
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 3}, 0.1f));
    box->gameObject().SetActive(false);
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 3}, 0.1f));
    box->gameObject().SetActive(true);
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 3}, 0.1f));
    Destroy(&box->gameObject());
    // Destruction is checked after a step, unlike the two switches above.
    engine->Step();
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 3}, 0.1f));
}

// Static colliders follow their objects at the next pose sync (each step, or SyncTransforms).
TEST_F(PhysicsTest, MovedStaticColliderIsFoundAtItsNewPlaceAfterTheSync) {
    BoxCollider* box = Box("crate", {0, 0, 3}, {1, 1, 1});
    box->transform().SetPosition({5, 0, 3});
    // The pose in the world is still the old one, so the query finds the box where it was.
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 3}, 0.1f));
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 3}, 0.1f));
    EXPECT_TRUE(Physics::CheckSphere({5, 0, 3}, 0.1f));
    box->transform().SetPosition({9, 0, 3});
    StepPhysics();
    EXPECT_TRUE(Physics::CheckSphere({9, 0, 3}, 0.1f));
}

// Centre offsets and scale both shape a collider; a scale change rebuilds it at the sync.
TEST_F(PhysicsTest, CenterAndScaleShapeTheCollider) {
    BoxCollider* box = Box("crate", {0, 0, 0}, {1, 1, 1});
    box->SetCenter({0, 0, 2});
    // Unlike a change of the transform, a new centre counts without a sync.
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.1f));
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 2}, 0.1f));
    box->transform().SetLocalScale({1, 1, 2});  // the centre moves to z = 4, the box grows to 2 m deep
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 2}, 0.1f));
    // The box now spans z = 3 to 5, so the probes at 3.2 and 4.8 lie just inside its two ends.
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 3.2f}, 0.1f));
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 4.8f}, 0.1f));
}

TEST_F(PhysicsTest, CapsuleFollowsItsDirection) {
    GameObject* go = Object("capsule", {0, 0, 0});
    auto* cap = go->AddComponent<CapsuleCollider>();
    cap->SetRadius(0.25f);
    cap->SetHeight(2.0f);
    // The probe at 0.9 is far beyond the radius of 0.25, so it can hit only along the long axis,
    // which is y until the direction is set to 2 for z.
    EXPECT_TRUE(Physics::CheckSphere({0, 0.9f, 0}, 0.05f));
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0.9f}, 0.05f));
    cap->SetDirection(2);
    EXPECT_FALSE(Physics::CheckSphere({0, 0.9f, 0}, 0.05f));
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 0.9f}, 0.05f));
}

}  // namespace loam::test
