/*
 * Drives Rigidbody through the PhysicsTest fixture and compares the results with values worked out
 * by hand. Tests build an object with one or more colliders and a Rigidbody, apply a force,
 * gravity, drag or a transform change, advance time with StepPhysics in steps of 0.02 s, and read
 * velocity, position or query results back. Two value tables separate what AddForce changes at
 * once from what it changes over a step. The later tests cover kinematic bodies, teleporting,
 * compound bodies and a collider that a dynamic body cannot use.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/CaseName.h"

namespace loam::test {

// One row of the instant-change table. The push is 5 upward in every row, so Impulse expects 5 /
// mass (mass 2 gives 2.5), VelocityChange expects 5 whatever the mass, and Force expects 0.
struct ImpulseCase {
    float mass;
    ForceMode mode;
    float expectedUpSpeed;  // m/s right after the call
};
// Printed in test names and failure messages.
inline void PrintTo(const ImpulseCase& c, std::ostream* os) {
    *os << "mass " << c.mass << " mode " << static_cast<int>(c.mode);
}

class ImpulseArithmetic : public PhysicsTest, public ::testing::WithParamInterface<ImpulseCase> {};

TEST_P(ImpulseArithmetic, ChangesVelocityAtOnce) {
    const ImpulseCase c = GetParam();
    GameObject* go = Object("treasure", {0, 5, 0});
    go->AddComponent<SphereCollider>()->SetRadius(0.25f);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(c.mass);
    rb->AddForce({0, 5, 0}, c.mode);
    // No step runs between the push and this check, so gravity, which is still on, has added
    // nothing yet.
    EXPECT_NEAR(rb->velocity().y, c.expectedUpSpeed, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Table, ImpulseArithmetic,
                         ::testing::Values(ImpulseCase{1, ForceMode::Impulse, 5},
                                           ImpulseCase{2, ForceMode::Impulse, 2.5f},
                                           ImpulseCase{0.5f, ForceMode::Impulse, 10},
                                           ImpulseCase{4, ForceMode::VelocityChange, 5},
                                           // continuous forces act only during the next step
                                           ImpulseCase{1, ForceMode::Force, 0}),
                         loam::test::CaseName{});

// One row of the stepped table, for a push of 10 along x. Force gives 10 / 2 · 0.02 = 0.1,
// Acceleration ignores the mass and gives 0.2, and Impulse gives 10 / 2 = 5 regardless of step
// length.
struct ForceCase {
    ForceMode mode;
    float mass;
    float expectedSpeedAfterStep;  // Δv over one 0.02 s step, gravity off
};
// Printed in test names and failure messages.
inline void PrintTo(const ForceCase& c, std::ostream* os) {
    *os << "mode " << static_cast<int>(c.mode) << " mass " << c.mass;
}

class ForceOverAStep : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceOverAStep, IntegratesOverTheFixedStep) {
    const ForceCase c = GetParam();
    GameObject* go = Object("crate", {0, 5, 0});
    go->AddComponent<BoxCollider>();
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(c.mass);
    rb->SetUseGravity(false);
    rb->AddForce({10, 0, 0}, c.mode);
    StepPhysics();
    EXPECT_NEAR(rb->velocity().x, c.expectedSpeedAfterStep, 1e-4f);
    // If the push stayed active, the Force row would read 0.2 here instead of 0.1.
    StepPhysics();  // the force was used up by the step
    EXPECT_NEAR(rb->velocity().x, c.expectedSpeedAfterStep, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, ForceOverAStep,
                         ::testing::Values(ForceCase{ForceMode::Force, 2, 10.0f / 2 * 0.02f},
                                           ForceCase{ForceMode::Acceleration, 2, 10.0f * 0.02f},
                                           ForceCase{ForceMode::Impulse, 2, 5.0f}),
                         loam::test::CaseName{});

TEST_F(PhysicsTest, ImpulseOnAKinematicBodyDoesNothingAndWorksOnceItIsReleased) {
    GameObject* go = Object("treasure", {0, 5, 0});
    go->AddComponent<SphereCollider>();
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetKinematic(true);
    rb->SetUseGravity(false);
    rb->AddForce({0, 5, 0}, ForceMode::Impulse);
    // An impulse on a kinematic body must leave no velocity behind, not even before a step.
    EXPECT_EQ(rb->velocity(), Vector3::zero());
    StepPhysics(5);
    EXPECT_EQ(go->transform().position(), Vector3(0, 5, 0));
    // The way a buried treasure is launched: dynamic, gravity on, one impulse of 5 up.
    rb->SetKinematic(false);
    rb->SetUseGravity(true);
    // The mass has to be set before the push, because the velocity change is worked out during the
    // AddForce call.
    rb->SetMass(2);
    rb->AddForce({0, 5, 0}, ForceMode::Impulse);
    // Exactly one impulse counts: 5 / 2 = 2.5. Had the one given while kinematic been stored, the
    // speed would be higher.
    EXPECT_NEAR(rb->velocity().y, 2.5f, 1e-5f);
    // Gravity takes about 0.196 off the 2.5 in this step, so the body still climbs roughly 0.046
    // m.
    StepPhysics();
    EXPECT_GT(go->transform().position().y, 5.0f);
}

TEST_F(PhysicsTest, DynamicBodyFallsUnderGravityAndWritesItsObject) {
    GameObject* go = Object("ball", {0, 10, 0});
    go->AddComponent<SphereCollider>();
    auto* rb = go->AddComponent<Rigidbody>();
    StepPhysics(50);  // one second
    // Semi-implicit Euler: y = 10 − g·dt²·n(n+1)/2 with n = 50 steps.
    const float expected = 10.0f - 9.81f * 0.02f * 0.02f * 50 * 51 / 2;
    // The sum is 9.81 · 0.0004 · 1275 ≈ 5.003, so y ends near 4.997. The continuous formula g·t²/2
    // would give 5.095, well outside the tolerance, so this pins the integration order as well as
    // the strength of gravity.
    EXPECT_NEAR(go->transform().position().y, expected, 1e-3f);
    // Fifty steps of 9.81 · 0.02 add up to 9.81, which leaves no room for noticeable default
    // damping.
    EXPECT_NEAR(rb->velocity().y, -9.81f, 1e-3f);
}

TEST_F(PhysicsTest, GravityFlagAndWorldGravity) {
    GameObject* go = Object("float", {0, 10, 0});
    go->AddComponent<SphereCollider>();
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    StepPhysics(10);
    EXPECT_EQ(go->transform().position().y, 10.0f);
    rb->SetUseGravity(true);
    // Gravity changes while the body already exists, so the new value has to reach live bodies
    // too.
    Physics::SetGravity({0, -1, 0});
    StepPhysics(10);
    // Ten steps of 1 · 0.02 give −0.2, counted from rest because the steps without gravity added
    // no speed.
    EXPECT_NEAR(rb->velocity().y, -0.2f, 1e-4f);
}

TEST_F(PhysicsTest, DragSlowsABody) {
    GameObject* go = Object("puck", {0, 10, 0});
    go->AddComponent<SphereCollider>();
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetDrag(5);
    rb->SetVelocity({10, 0, 0});
    StepPhysics();
    // Expects 10 / 1.1 ≈ 9.091. The tolerance is tight enough to reject both 10 · (1 − 0.1) = 9
    // and exponential decay, about 9.048.
    EXPECT_NEAR(rb->velocity().x, 10.0f / (1 + 5 * 0.02f), 1e-2f);
}

TEST_F(PhysicsTest, SettingADynamicBodysTransformTeleportsIt) {
    GameObject* go = Object("ball", {0, 10, 0});
    go->AddComponent<SphereCollider>();
    auto* rb = go->AddComponent<Rigidbody>();
    StepPhysics(10);
    const Vector3 v = rb->velocity();
    go->transform().SetPosition({50, 100, 0});
    StepPhysics();
    EXPECT_NEAR(go->transform().position().x, 50, 1e-4f);
    EXPECT_LT(go->transform().position().y, 100);
    // One step at about 2.16 m/s drops the body some 0.04 m, so it must be just below 100, not
    // near its old height of about 10.
    EXPECT_GT(go->transform().position().y, 99);
    // After ten steps v.y is about −1.96 and the eleventh makes it about −2.16. A teleport that
    // reset the velocity would leave only −0.196 and fail.
    EXPECT_LT(rb->velocity().y, v.y);  // the velocity was kept and kept growing
}

// A kinematic body follows its transform before each step and carries what rests on it.
TEST_F(PhysicsTest, KinematicBodyMovedByItsTransform) {
    GameObject* platform = Object("platform", {0, 0, 0});
    platform->AddComponent<BoxCollider>()->SetSize({4, 0.5f, 4});
    auto* prb = platform->AddComponent<Rigidbody>();
    prb->SetKinematic(true);
    // The crate starts 0.25 m above the platform: its underside is at 0.5 and the platform's top
    // at 0.25.
    GameObject* crate = Object("crate", {0, 0.75f, 0});
    crate->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    crate->AddComponent<Rigidbody>();
    StepPhysics(20);
    const float rest = crate->transform().position().y;
    // Resting height is the platform's half height plus the crate's, 0.25 + 0.25. Twenty steps,
    // 0.4 s, outlast the fall of about 0.23 s.
    EXPECT_NEAR(rest, 0.5f, 0.05f);
    for (int i = 0; i < 50; ++i) {
        platform->transform().SetPosition({0, 0.02f * (i + 1), 0});  // 1 m/s up
        StepPhysics();
    }
    EXPECT_EQ(platform->transform().position(), Vector3(0, 1.0f, 0));  // physics never writes it
    EXPECT_NEAR(crate->transform().position().y, rest + 1.0f, 0.06f);
    RaycastHit hit;
    // The platform now spans heights 0.75 to 1.25, so a ray at height 1 meets its side at x = 2.
    // At its starting height the ray would have passed over it, so the hit shows that queries see
    // the moved shape.
    ASSERT_TRUE(Physics::Raycast(Ray({3, 1, 0}, {-1, 0, 0}), hit, 10, LayerMask::Everything()));
    EXPECT_EQ(hit.collider->name(), "platform");
    EXPECT_NEAR(hit.point.x, 2.0f, 1e-3f);
}

TEST_F(PhysicsTest, ChildCollidersFormOneCompoundBody) {
    GameObject* body = Object("loader", {0, 5, 0});
    auto* rb = body->AddComponent<Rigidbody>();
    // The children are created after the Rigidbody, so their colliders have to join a body that
    // already exists.
    GameObject* cab = scene().CreateObject("cab", &body->transform());
    cab->transform().SetLocalPosition({0, 1, 0});
    auto* cabBox = cab->AddComponent<BoxCollider>();
    GameObject* bucket = scene().CreateObject("bucket", &body->transform());
    bucket->transform().SetLocalPosition({0, 0, 2});
    auto* bucketBox = bucket->AddComponent<BoxCollider>();
    EXPECT_EQ(cabBox->attachedRigidbody(), rb);
    EXPECT_EQ(bucketBox->attachedRigidbody(), rb);
    RaycastHit hit;
    // No step has run, so queries must already see the compound. A ray at height 5 meets the
    // bucket, and one at height 6 passes over it to the cab; each hit names the child's own
    // collider, not the body.
    ASSERT_TRUE(Physics::Raycast(Ray({0, 5, 10}, {0, 0, -1}), hit));
    EXPECT_EQ(hit.collider, bucketBox);
    ASSERT_TRUE(Physics::Raycast(Ray({0, 6, 10}, {0, 0, -1}), hit));
    EXPECT_EQ(hit.collider, cabBox);
    const auto found = Physics::OverlapSphere({0, 6, 0}, 0.2f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], cabBox);
    StepPhysics(10);  // the whole body falls; the children move with their parent
    EXPECT_LT(body->transform().position().y, 5);
    EXPECT_NEAR(cab->transform().position().y, body->transform().position().y + 1, 1e-4f);
    // Without the body the colliders are static where they are.
    rb->SetEnabled(false);
    // Disabling the body only detaches its colliders. They stay in the world, so both this null
    // and inWorld() are checked.
    EXPECT_EQ(cabBox->attachedRigidbody(), nullptr);
    EXPECT_TRUE(cabBox->inWorld());
}

TEST_F(PhysicsTest, MeshColliderUnderADynamicBodyIsLeftOut) {
    GameObject* go = Object("odd", {0, 5, 0});
    auto* mesh = go->AddComponent<MeshCollider>();
    TriangleMesh grid = FlatGrid(2, 1);
    mesh->SetMesh(std::move(grid.vertices), std::move(grid.indices));
    // Adding the body is what makes the mesh unusable, so the collider and its mesh are set up
    // first and the warning is expected without a step.
    go->AddComponent<Rigidbody>();
    EXPECT_TRUE(Log::Contains(
        "Physics: the MeshCollider of 'odd' cannot be part of the dynamic body 'odd'; it is left out",
        LogLevel::Warning));
    // Left out means absent from queries as well; the mesh does not remain as a static shape.
    EXPECT_FALSE(Physics::Raycast(Ray({0.2f, 10, 0.3f}, {0, -1, 0})));
}

}  // namespace loam::test
