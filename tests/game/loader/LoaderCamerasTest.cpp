// The chase camera (orbit under the look pad, follow otherwise, looking back when reversing), the
// orbit camera's collision pull-in, and the drive-scheme switch.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenManager.h"
#include "game/loader/CameraController.h"
#include "game/loader/CarCameraScript.h"
#include "game/loader/DriveControllersManager.h"
#include "game/ui/TouchInputHandler.h"
#include "tests/support/EngineTest.h"

namespace loam::test {
namespace {

using game::CameraController;
using game::CarCameraScript;
using game::ControllerType;
using game::DriveControllersManager;

float Signed(float deg) {
    const float a = Mathf::Repeat(deg, 360);
    return a > 180 ? a - 360 : a;
}

class LoaderCameras : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine->AddSubsystem<PhysicsWorld>();
    }
    // A car (a dynamic body without gravity, facing +Z at the origin) and a chase camera whose
    // start rotation has pitch `pitch`.
    CarCameraScript* Chase(float pitch) {
        car = scene().CreateObject("Car");
        car->AddComponent<BoxCollider>();
        body = car->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        GameObject* cam = scene().CreateObject("Cam");
        cam->transform().SetPosition({0, 2, -6});
        cam->transform().SetRotation(Quaternion::Euler(pitch, 0, 0));
        cam->AddComponent<Camera>();
        auto* c = cam->AddComponent<CarCameraScript>();
        c->car = &car->transform();
        scene().Begin();
        return c;
    }
    GameObject* car = nullptr;
    Rigidbody* body = nullptr;
};

// Drag steps on the look pad: the orbit pitch falls by the drag, within -20..60, measured from the
// start pitch as a signed angle (a camera tilted 10° up is -10, not 350).
TEST_F(LoaderCameras, OrbitPitchIsNormalisedBeforeItIsClamped) {
    struct Case {
        float startPitch;  // degrees, as set on the camera
        float dragY;       // degrees of the drag step (drag up 100 px at look speed 0.2: 20)
        float expected;
    };
    for (const Case c : {Case{-10, 0, -10}, Case{-10, 20, -20}, Case{10, 20, -10}, Case{30, -50, 60},
                         Case{5, -10, 15}, Case{-15, -5, -10}}) {
        SCOPED_TRACE(testing::Message() << c.startPitch << " drag " << c.dragY);
        StartEngine();
        engine->AddSubsystem<PhysicsWorld>();
        CarCameraScript* cam = Chase(c.startPitch);
        Step();
        cam->EnableExternalControl(true, {0, c.dragY});
        EXPECT_NEAR(cam->currentPitch, c.expected, 1e-3f);
        EXPECT_TRUE(cam->isControlledExternally);
    }
}

// In orbit mode the pitch only shortens the horizontal distance; the height stays `height` above
// the car, and the camera looks at the car.
TEST_F(LoaderCameras, OrbitPlacesTheCameraAroundTheCar) {
    CarCameraScript* cam = Chase(0);
    Step();
    cam->EnableExternalControl(true, {90, -30});  // yaw 90 (from the right), pitch 30
    Step();
    const Vector3 at = cam->transform().position();
    EXPECT_NEAR(at.x, -std::cos(30 * Mathf::Deg2Rad) * cam->distance, 1e-3f);
    EXPECT_NEAR(at.y, cam->height, 1e-3f);
    EXPECT_NEAR(at.z, 0, 1e-3f);
    EXPECT_GT(Vector3::Dot(cam->transform().forward(), (Vector3::zero() - at).normalized()), 0.999f);
}

// Released, the camera follows from behind; reversing faster than 0.1 m/s it swings round to look
// from the other side within a few frames, and driving forward again brings it back.
TEST_F(LoaderCameras, FollowLooksFromTheOtherSideWhileReversing) {
    CarCameraScript* cam = Chase(10);
    Step();
    cam->EnableExternalControl(false, {0, 0});
    Step(120);
    EXPECT_LT(cam->transform().position().z, -cam->distance * 0.9f) << "behind the car";
    body->SetVelocity({0, 0, -1});
    Step(150);
    EXPECT_NEAR(Signed(cam->rotationVector.y), 180, 1);
    EXPECT_GT(cam->transform().position().z - car->transform().position().z, cam->distance * 0.9f)
        << "in front of the car, looking back at it";
    body->SetVelocity({0, 0, 0.05f});  // creeping forward: not reversing
    Step(150);
    EXPECT_LT(cam->transform().position().z - car->transform().position().z, -cam->distance * 0.9f);
    EXPECT_NEAR(cam->gameObject().GetComponent<Camera>()->fieldOfView, cam->defaultFOV, 0.1f);
}

class OrbitCamera : public LoaderCameras {
protected:
    CameraController* Orbit(float wallDistance) {
        GameObject* target = scene().CreateObject("Target");
        target->transform().SetPosition({0, 1, 0});
        if (wallDistance > 0) {
            GameObject* wall = scene().CreateObject("Wall");
            wall->transform().SetPosition({0, 1, -wallDistance - 0.05f});
            wall->AddComponent<BoxCollider>()->SetSize({10, 10, 0.1f});
        }
        GameObject* cam = scene().CreateObject("OrbitCam");
        auto* c = cam->AddComponent<CameraController>();
        c->target = &target->transform();
        c->collisionMask = LayerMask::Everything();
        scene().Begin();
        return c;
    }
};

// Orbit straight behind the target (pitch 0, yaw 0): a wall 3 m behind pulls the camera to
// 3 − 0.2 − 1 = 1.8 m; a wall 0.5 m behind would give a negative distance, and the camera stays a
// short way behind the target instead of going in front of it.
TEST_F(OrbitCamera, PullInKeepsTheCameraBehindTheTarget) {
    struct Case {
        float wall;
        float expected;
    };
    for (const Case c : {Case{0, 10}, Case{3, 1.8f}, Case{0.5f, 0.3f}, Case{1.1f, 0.3f}}) {
        SCOPED_TRACE(c.wall);
        StartEngine();
        engine->AddSubsystem<PhysicsWorld>();
        CameraController* cam = Orbit(c.wall);
        Step();
        const Vector3 desired = cam->DesiredPosition();
        EXPECT_NEAR(desired.z, -c.expected, 0.02f);
        EXPECT_NEAR(desired.y, 1, 1e-3f);
        engine->Step(300, 0.02);
        EXPECT_NEAR(cam->transform().position().z, -c.expected, 0.03f) << "the camera settles there";
    }
}

TEST_F(OrbitCamera, DragsTurnItOnlyWhileEnabledAndASecondOneRemovesItself) {
    CameraController* cam = Orbit(0);
    EXPECT_EQ(CameraController::Instance(), cam);
    EXPECT_TRUE(TweenManager::Get().useSmoothDeltaTime) << "set at creation for every tween";
    EXPECT_EQ(TweenManager::Get().tweenCapacity(), 200);
    EXPECT_EQ(TweenManager::Get().sequenceCapacity(), 50);
    game::TouchInputHandler::OnTouchDrag.Invoke({50, 100});
    EXPECT_FLOAT_EQ(cam->yaw, 5);
    EXPECT_FLOAT_EQ(cam->pitch, -10);
    cam->SetEnabled(false);
    game::TouchInputHandler::OnTouchDrag.Invoke({50, 100});
    EXPECT_FLOAT_EQ(cam->yaw, 5) << "no drags while disabled";
    cam->SetEnabled(true);
    cam->ChangePitchValue(25);
    EXPECT_FLOAT_EQ(cam->pitch, 25);

    GameObject* second = scene().CreateObject("SecondOrbitCam");
    second->AddComponent<CameraController>();
    Step();
    EXPECT_EQ(scene().Find("SecondOrbitCam"), nullptr) << "destroyed at creation";
    EXPECT_EQ(CameraController::Instance(), cam);
}

class DriveSchemes : public EngineTest {
protected:
    DriveControllersManager* Manager(int panels) {
        auto* m = scene().CreateObject("Drive")->AddComponent<DriveControllersManager>();
        for (int i = 0; i < panels; ++i)
            m->controllers.push_back(scene().CreateObject("Panel" + std::to_string(i)));
        scene().Begin();
        return m;
    }
    std::vector<bool> Shown(const DriveControllersManager& m) {
        std::vector<bool> out;
        for (const auto& p : m.controllers)
            out.push_back(p->activeSelf());
        return out;
    }
};

TEST_F(DriveSchemes, TurnControllerShowsOnePanelAndSetsTheScheme) {
    DriveControllersManager* m = Manager(4);
    m->TurnController(2);
    EXPECT_EQ(m->curController, ControllerType::Control3);
    EXPECT_EQ(Shown(*m), (std::vector<bool>{false, false, true, false}));
    m->TurnController(0);
    EXPECT_EQ(m->curController, ControllerType::Control1);
    EXPECT_EQ(Shown(*m), (std::vector<bool>{true, false, false, false}));
}

// An index outside the enumeration is refused before any panel changes: with five panels, index 4
// raises the error and the fifth panel stays hidden.
TEST_F(DriveSchemes, AnIndexOutsideTheSchemesChangesNothing) {
    DriveControllersManager* m = Manager(5);
    m->TurnController(1);
    for (const int index : {4, -1, 7}) {
        SCOPED_TRACE(index);
        try {
            m->TurnController(index);
            ADD_FAILURE() << "no error";
        } catch (const game::ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.paramName(), "index");
            EXPECT_STREQ(e.what(), "Index is out of range for the given enum.");
        }
        EXPECT_EQ(m->curController, ControllerType::Control2);
        EXPECT_EQ(Shown(*m), (std::vector<bool>{false, true, false, false, false}));
    }
}

}  // namespace
}  // namespace loam::test
