#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Subsystem.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/CaseName.h"

namespace loam::test {

struct AimCase {
    int width, height;
    float expectedX, expectedY;
};
// Printed in test names and failure messages.
inline void PrintTo(const AimCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height;
}

class AimPixel : public ::testing::TestWithParam<AimCase> {};

TEST_P(AimPixel, IntegerHalves) {
    const AimCase c = GetParam();
    EXPECT_EQ(CameraRay::AimPixel(c.width, c.height), Vector2(c.expectedX, c.expectedY));
}

INSTANTIATE_TEST_SUITE_P(Table, AimPixel,
                         ::testing::Values(AimCase{1920, 1080, 960, 540}, AimCase{1081, 1080, 540, 540},
                                           AimCase{1081, 721, 540, 360}, AimCase{1, 1, 0, 0}),
                         loam::test::CaseName{});

struct PixelCase {
    const char* name;
    Vector2 pixel;
    Vector3 expectedDirection;  // in camera space, before the camera's rotation
};

class ScreenPointToRay : public PhysicsTest, public ::testing::WithParamInterface<PixelCase> {};

// A 90° vertical field of view on a 2:1 screen of 200 × 100 pixels: the top edge is 45° up, the
// right edge atan(2) to the side.
TEST_P(ScreenPointToRay, PixelsToDirections) {
    const PixelCase c = GetParam();
    GameObject* go = Object("camera", {1, 2, 3});
    const Ray ray = CameraRay::ScreenPointToRay(go->transform(), 90, 0.5f, 200, 100, c.pixel);
    const Vector3 d = c.expectedDirection.normalized();
    EXPECT_NEAR(ray.direction.x, d.x, 1e-5f);
    EXPECT_NEAR(ray.direction.y, d.y, 1e-5f);
    EXPECT_NEAR(ray.direction.z, d.z, 1e-5f);
    // The ray starts on the near plane (z = 0.5 in camera space).
    EXPECT_NEAR((ray.origin - Vector3(1, 2, 3)).z, 0.5f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Table, ScreenPointToRay,
                         ::testing::Values(PixelCase{"centre", {100, 50}, {0, 0, 1}},
                                           PixelCase{"topCentre", {100, 100}, {0, 1, 1}},
                                           PixelCase{"bottomLeft", {0, 0}, {-2, -1, 1}},
                                           PixelCase{"rightCentre", {200, 50}, {2, 0, 1}},
                                           PixelCase{"quarter", {150, 75}, {1, 0.5f, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The game aims through (width / 2, height / 2): on a screen 1081 pixels wide that is column
// 540, half a pixel left of the centre, so the ray leans left by half a pixel's angle.
TEST_F(PhysicsTest, OddScreenWidthAimsHalfAPixelLeft) {
    GameObject* go = Object("camera", {0, 0, 0});
    const float fov = 60;
    const Vector2 aim = CameraRay::AimPixel(1081, 1080);
    ASSERT_EQ(aim.x, 540.0f);
    const Ray ray = CameraRay::ScreenPointToRay(go->transform(), fov, 0.3f, 1081, 1080, aim);
    const float tanHalf = std::tan(fov * 0.5f * Mathf::Deg2Rad);
    const float expectedX = (2.0f * 540 / 1081 - 1) * tanHalf * (1081.0f / 1080.0f);
    EXPECT_LT(ray.direction.x, 0);
    EXPECT_NEAR(ray.direction.x / ray.direction.z, expectedX, 1e-6f);
    EXPECT_NEAR(ray.direction.y, 0, 1e-6f);
    // A wall 10 m ahead is hit about 5 mm left of the camera's axis.
    Box("wall", {0, 0, 10.5f}, {4, 4, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit, 20));
    EXPECT_NEAR(hit.point.x, expectedX * 10, 1e-4f);
    EXPECT_LT(hit.point.x, -0.004f);
}

TEST_F(PhysicsTest, CameraComponentAimsThroughTheEnginesScreen) {
    GameObject* go = Object("eye", {0, 1.6f, 0});
    go->transform().SetRotation(Quaternion::Euler(0, 90, 0));  // looking along +X
    auto* cam = go->AddComponent<Camera>();
    EXPECT_EQ(cam->pixelWidth(), 1920);
    EXPECT_EQ(cam->pixelHeight(), 1080);
    const Ray ray =
        cam->ScreenPointToRay(Vector3(CameraRay::AimPixel(cam->pixelWidth(), cam->pixelHeight())));
    EXPECT_NEAR(ray.direction.x, 1, 1e-5f);
    EXPECT_NEAR(ray.origin.x, cam->nearClipPlane, 1e-5f);
    EXPECT_NEAR(ray.origin.y, 1.6f, 1e-5f);
}

TEST_F(PhysicsTest, MainCameraIsTheFirstEnabledTaggedOneElseTheFirstEnabled) {
    EXPECT_EQ(Camera::main(), nullptr);
    auto* a = Object("a")->AddComponent<Camera>();
    auto* b = Object("b")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), a);
    b->gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), b);
    b->SetEnabled(false);
    EXPECT_EQ(Camera::main(), a);
    a->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    b->SetEnabled(true);
    a->gameObject().SetActive(true);
    a->gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), a);  // both tagged: the one created first
    Destroy(&a->gameObject());
    engine->Step();
    EXPECT_EQ(Camera::main(), b);
}

// Engine core: a subsystem added from inside a subsystem hook (the physics world, created by a
// collider spawned during input handling) takes part in the same frame, and nothing is skipped.
TEST_F(EngineTest, SubsystemAddedDuringAHookRunsInTheSameFrame) {
    struct Late : Subsystem {
        int inputs = 0;
        void Input() override { ++inputs; }
    };
    struct Spawner : Subsystem {
        Late* late = nullptr;
        void Input() override {
            if (!late) {
                for (int i = 0; i < 8; ++i)  // enough to move the subsystem list in memory
                    Engine::Current().AddSubsystem<Subsystem>();
                late = &Engine::Current().AddSubsystem<Late>();
            }
        }
    };
    auto& spawner = engine->AddSubsystem<Spawner>();
    scene().Begin();
    Step();
    ASSERT_NE(spawner.late, nullptr);
    EXPECT_EQ(spawner.late->inputs, 1);
    Step();
    EXPECT_EQ(spawner.late->inputs, 2);
}

TEST_F(EngineTest, FirstColliderCreatesThePhysicsWorld) {
    scene().Begin();
    EXPECT_EQ(engine->GetSubsystem<PhysicsWorld>(), nullptr);
    GameObject* go = scene().CreateObject("rock");
    go->AddComponent<SphereCollider>();
    ASSERT_NE(engine->GetSubsystem<PhysicsWorld>(), nullptr);
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 0.1f));
}

}  // namespace loam::test
