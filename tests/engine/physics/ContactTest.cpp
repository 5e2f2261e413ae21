/*
 * Drops dynamic boxes onto static meshes and checks which contact begins reach the components on
 * both sides, including handlers that destroy objects as they are called. Recorders are attached
 * before stepping, because their lists fill while StepPhysics runs and delivers OnContactBegin;
 * the tests then compare the lists, or counters that outlive the recorder, with the final poses.
 * The later tests send a small fast body at a mesh with and without continuous collision, change
 * the world from a Bullet action inside a step, and replace a mesh beneath a sleeping body.
 */
#include <gtest/gtest.h>

#include "engine/physics/Contact.h"
#include "engine/physics/internal/World.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace loam::test {

// Records every contact begin it receives; optionally destroys an object from the handler.
class ContactRecorder : public Component {
    LOAM_COMPONENT(ContactRecorder)
public:
    std::vector<Contact> contacts;
    GameObject* destroyOnContact = nullptr;
    int* heard = nullptr;  // counts deliveries where the test can read it after the object is gone
    // Destroying comes last because the target may be the object that owns this recorder, so the
    // contact is stored and counted before that. A null heard or destroyOnContact leaves plain
    // recording.
    void OnContactBegin(const Contact& c) override {
        contacts.push_back(c);
        if (heard) ++*heard;
        if (destroyOnContact) Destroy(destroyOnContact);
    }
};

class ContactsTest : public PhysicsTest {
protected:
    // The position is the box's centre, so with the default size a drop from y = 1.0 starts with
    // the underside 0.5 m above the ground.
    GameObject* DropBox(Vector3 at, Vector3 size = {1, 1, 1}) {
        GameObject* go = Object("box", at);
        go->AddComponent<BoxCollider>()->SetSize(size);
        go->AddComponent<Rigidbody>();
        return go;
    }
};

TEST_F(ContactsTest, BoxLandingOnAMeshReportsItsPointsAndNormals) {
    MeshCollider* ground = Ground("ground");
    auto* groundRec = ground->gameObject().AddComponent<ContactRecorder>();
    GameObject* box = DropBox({0.3f, 1.0f, 0.2f});
    auto* boxRec = box->AddComponent<ContactRecorder>();
    // Stopping at the first contact keeps the check on the landing itself. The 0.5 m fall takes
    // about 0.32 s, some 16 steps, well inside the limit of 100.
    for (int i = 0; i < 100 && boxRec->contacts.empty(); ++i)
        StepPhysics();
    ASSERT_EQ(boxRec->contacts.size(), 1u);
    ASSERT_EQ(groundRec->contacts.size(), 1u);
    const Contact& c = boxRec->contacts[0];
    EXPECT_EQ(c.collider, ground);
    EXPECT_EQ(c.gameObject, &ground->gameObject());
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.thisCollider, box->GetComponent<BoxCollider>());
    EXPECT_LT(c.relativeVelocity.y, -1.0f);  // it was falling onto the ground
    ASSERT_FALSE(c.points.empty());
    for (const ContactPoint& p : c.points) {
        EXPECT_NEAR(p.point.y, 0.0f, 0.02f);
        EXPECT_LE(std::fabs(p.point.x - 0.3f), 0.51f);
        EXPECT_LE(std::fabs(p.point.z - 0.2f), 0.51f);
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f);  // from the ground towards the box
        EXPECT_LE(p.separation, 0.01f);
    }
    const Contact& g = groundRec->contacts[0];
    EXPECT_EQ(g.collider, box->GetComponent<BoxCollider>());
    EXPECT_EQ(g.rigidbody, box->GetComponent<Rigidbody>());
    ASSERT_EQ(g.points.size(), c.points.size());
    for (size_t i = 0; i < g.points.size(); ++i) {
        EXPECT_EQ(g.points[i].point, c.points[i].point);
        // Both sides share the points in the same order, but each sees the normal turned towards
        // itself.
        EXPECT_EQ(g.points[i].normal, -c.points[i].normal);
    }
    // Resting on, it does not begin again.
    StepPhysics(50);
    EXPECT_EQ(boxRec->contacts.size(), 1u);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);
}

TEST_F(ContactsTest, ContactBeginsAgainAfterSeparating) {
    Ground("ground");
    GameObject* box = DropBox({0, 0.6f, 0});
    auto* rec = box->AddComponent<ContactRecorder>();
    StepPhysics(30);
    ASSERT_EQ(rec->contacts.size(), 1u);
    // After 10 steps, 0.2 s, a launch at 6 m/s has lifted the box by about 1 m, to a centre near
    // 1.5. The whole flight lasts about 1.2 s, or 61 steps, so the 150 steps below cover the
    // landing.
    box->GetComponent<Rigidbody>()->AddForce({0, 6, 0}, ForceMode::VelocityChange);
    StepPhysics(10);
    EXPECT_GT(box->transform().position().y, 1.0f);  // in the air: not touching
    StepPhysics(150);
    const size_t landed = rec->contacts.size();
    EXPECT_GE(landed, 2u);  // landing again (and any bounce) begins anew
    StepPhysics(100);
    EXPECT_EQ(rec->contacts.size(), landed);  // resting does not
}

TEST_F(ContactsTest, HandlerMayDestroyItsOwnObject) {
    Ground("ground");
    GameObject* box = DropBox({0, 0.6f, 0});
    auto* rec = box->AddComponent<ContactRecorder>();
    rec->destroyOnContact = box;
    int heardByFirst = 0, heardBySecond = 0;
    // The counters live in the test because the recorders go away with the box.
    rec->heard = &heardByFirst;
    box->AddComponent<ContactRecorder>()->heard = &heardBySecond;  // a sibling after the destroying one
    Ref<GameObject> ref(box);
    for (int i = 0; i < 60 && ref; ++i)
        StepPhysics();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(Physics::CheckSphere({0, 0.5f, 0}, 0.1f, LayerMask::FromLayer(0)));
    EXPECT_EQ(heardByFirst, 1);
    EXPECT_EQ(heardBySecond, 0);  // its object was already destroyed by the first handler
    StepPhysics(5);               // the world goes on without it
}

// Sides are delivered in creation order (the ground first); an object destroyed by an earlier
// handler hears nothing more.
TEST_F(ContactsTest, HandlerDestroyingTheOtherObjectStopsDeliveryToIt) {
    MeshCollider* ground = Ground("ground");
    auto* groundRec = ground->gameObject().AddComponent<ContactRecorder>();
    GameObject* box = DropBox({0, 0.6f, 0});
    auto* boxRec = box->AddComponent<ContactRecorder>();
    // Each side aims at the other, so the survivor shows whose handler ran first.
    boxRec->destroyOnContact = &ground->gameObject();
    groundRec->destroyOnContact = box;
    Ref<GameObject> boxRef(box), groundRef(&ground->gameObject());
    for (int i = 0; i < 60 && boxRef; ++i)
        StepPhysics();
    EXPECT_FALSE(boxRef);
    ASSERT_TRUE(groundRef);
    EXPECT_EQ(groundRec->contacts.size(), 1u);
}

TEST_F(ContactsTest, TriggersReportNoContactsAndDoNotStopBodies) {
    // The zone spans y = 1.5 to 2.5, and the box starting at y = 4 must pass through it to reach
    // the ground.
    BoxCollider* zone = Box("zone", {0, 2, 0}, {4, 1, 4});
    zone->SetTrigger(true);
    auto* zoneRec = zone->gameObject().AddComponent<ContactRecorder>();
    Ground("ground");
    GameObject* box = DropBox({0, 4, 0});
    StepPhysics(100);
    EXPECT_TRUE(zoneRec->contacts.empty());
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);
}

struct CcdCase {
    const char* name;
    bool continuous;
    bool landsOnMesh;
};

class ContinuousCollision : public PhysicsTest, public ::testing::WithParamInterface<CcdCase> {};

// A 0.1 m soil piece dropped from 30 m reaches about 24 m/s: 0.49 m per step, five times its size.
TEST_P(ContinuousCollision, SmallFastPieceAndATerrainMesh) {
    const CcdCase c = GetParam();
    Ground("ground", 10, 2.0f);
    GameObject* piece = Object("piece", {0.3f, 30, 0.7f}, LayerMask::kSoilPiece);
    piece->AddComponent<BoxCollider>()->SetSize({0.1f, 0.1f, 0.1f});
    auto* rb = piece->AddComponent<Rigidbody>();
    rb->SetContinuousCollision(c.continuous);
    // Free fall from 30 m takes about 2.5 s, or 124 steps; 200 steps leave time to settle on the
    // mesh or to drop far below it.
    StepPhysics(200);
    if (c.landsOnMesh) {
        EXPECT_NEAR(piece->transform().position().y, 0.05f, 0.03f);
    } else {
        EXPECT_LT(piece->transform().position().y, -1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ContinuousCollision,
                         ::testing::Values(CcdCase{"continuous", true, true},
                                           CcdCase{"discrete", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Structural changes from inside the step (a Bullet action, as the vehicle will be) are refused
// and carried out after it.
TEST_F(PhysicsTest, AddingAColliderDuringTheStepIsRefused) {
    GameObject* late = scene().CreateObject("late");
    // Inactive before the collider is added, so the collider's attempt to join the world comes
    // from SetActive inside the step.
    late->SetActive(false);
    auto* box = late->AddComponent<BoxCollider>();
    struct Action : btActionInterface {
        GameObject* object;
        bool sawLocked = false;
        // Starts as true so that an action that never ran fails the check.
        bool inWorldDuringStep = true;
        BoxCollider* collider;
        void updateAction(btCollisionWorld*, btScalar) override {
            sawLocked = PhysicsWorld::Get().locked();
            object->SetActive(true);
            inWorldDuringStep = collider->inWorld();
        }
        void debugDraw(btIDebugDraw*) override {}
    } action;
    action.object = late;
    action.collider = box;
    btDiscreteDynamicsWorld& bullet = PhysicsWorld::Get().impl().bullet();
    bullet.addAction(&action);
    StepPhysics();
    // Bullet keeps the pointer it was given, so the action is removed before this stack object
    // goes out of scope.
    bullet.removeAction(&action);
    EXPECT_TRUE(action.sawLocked);
    EXPECT_FALSE(action.inWorldDuringStep);
    EXPECT_TRUE(
        Log::Contains("Physics: adding the collider of 'late' (BoxCollider) refused during the physics step; "
                      "it is carried out "
                      "after the step",
                      LogLevel::Error));
    EXPECT_TRUE(box->inWorld());
    EXPECT_FALSE(PhysicsWorld::Get().locked());
}

TEST_F(PhysicsTest, ReplacingAMeshMovesWhatRestsOnIt) {
    MeshCollider* ground = Ground("chunk", 8, 1.0f);
    GameObject* crate = Object("crate", {0, 0.5f, 0});
    crate->AddComponent<BoxCollider>();
    auto* rb = crate->AddComponent<Rigidbody>();
    StepPhysics(150);  // settles and falls asleep
    EXPECT_TRUE(rb->IsSleeping());
    TriangleMesh lower = FlatGrid(8, 1.0f, -2.0f);
    ground->SetMesh(std::move(lower.vertices), std::move(lower.indices));
    // No step has run since SetMesh, so the replacement itself wakes the body; a body left asleep
    // would hang in the air.
    EXPECT_FALSE(rb->IsSleeping());
    RaycastHit hit;
    // The ray passes beside the crate, which covers 0.5 m each way from the origin, and so
    // measures the mesh.
    ASSERT_TRUE(Physics::Raycast(Ray({2.2f, 5, 2.1f}, {0, -1, 0}), hit));
    EXPECT_NEAR(hit.point.y, -2.0f, 1e-3f);
    StepPhysics(100);
    EXPECT_NEAR(crate->transform().position().y, -1.5f, 0.03f);
}

}  // namespace loam::test
