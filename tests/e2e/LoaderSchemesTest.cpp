// Each of the four drive-control schemes played by a script on the real game: from the start seat
// the loader drives forward, turns right, lifts the arm and tips the bucket, all through that
// scheme's own on-screen controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/VehicleController.h"
#include "engine/storage/TextFile.h"
#include "game/loader/DriveControllersManager.h"
#include "tests/e2e/SandboxFixture.h"

namespace loam::test {
namespace {

float Signed(float deg) {
    const float a = Mathf::Repeat(deg, 360);
    return a > 180 ? a - 360 : a;
}

struct SchemeRun {
    const char* name;
    game::ControllerType scheme;
    const char* script;
};

// Screen points are pixels of the 640 × 360 test screen (the canvas at a third of its reference).
const SchemeRun kRuns[] = {
    {"two joysticks", game::ControllerType::Control1,
     "wait 0.5\n"
     "joystick DriveJoystick1 0 1 2.5\n"
     "joystick DriveJoystick1 0.9 0.8 2\n"
     "joystick BucketJoystick1 0 1 1.2\n"
     "joystick BucketJoystick1 1 0 1.6\n"},
    {"joystick and buttons", game::ControllerType::Control2,
     "wait 0.5\n"
     "tap DriveSettingsButton\n"
     "tap Scheme2Button\n"
     "joystick DriveJoystick2 0 1 2.5\n"
     "joystick DriveJoystick2 0.9 0.8 2\n"
     "press ArmUpButton\nwait 1.2\nrelease ArmUpButton\n"
     "press BucketTipButton\nwait 1.6\nrelease BucketTipButton\n"},
    {"pedals and sliders", game::ControllerType::Control3,
     "wait 0.5\n"
     "tap DriveSettingsButton\n"
     "tap Scheme3Button\n"
     "press GasPedal\nwait 2.5\nrelease GasPedal\n"
     "press 205,50\nwait 0.5\nrelease 205,50\n"  // steering slider, near its right end
     "press GasPedal\nwait 0.8\nrelease GasPedal\n"
     "press 205,50\nwait 1.2\nrelease 205,50\n"
     "press 47,230\nwait 1.2\nrelease 47,230\n"      // arm slider, near its top
     "press 107,230\nwait 1.6\nrelease 107,230\n"},  // bucket slider, near its top
    {"one thumb", game::ControllerType::Control4,
     "wait 0.5\n"
     "tap DriveSettingsButton\n"
     "tap Scheme4Button\n"
     "joystick OneThumbJoystick 0 1 2.5\n"
     "joystick OneThumbJoystick 0.9 0.8 2\n"
     "tap OneThumbModeButton\n"
     "joystick OneThumbJoystick 0 1 1.2\n"
     "joystick OneThumbJoystick 1 0 1.6\n"},
};

class LoaderSchemes : public SandboxFixture, public testing::WithParamInterface<SchemeRun> {};

// A new game starts with the tutorial's hints over the controls: tapped through first.
constexpr const char* kThroughTheTutorial =
    "tap GreetingPanel\n"
    "tap OrdersButton\n"
    "tap LookAtOrdersPanelPanel\n"
    "tap LookAtLeftJoystickPanel\n"
    "tap LookAtRightJoystickPanel\n";

TEST_P(LoaderSchemes, DrivesTurnsAndTipsTheBucket) {
    const SchemeRun& run = GetParam();
    const std::filesystem::path script = dir / "scheme.txt";
    ASSERT_TRUE(TextFile::WriteAll(script, std::string(kThroughTheTutorial) + run.script));
    app::LaunchOptions o = Options();
    o.scene = "main";
    o.scriptPath = script.string();
    ASSERT_EQ(Start(o), 0);
    Scene& scene = session->engine().scene();
    auto* vehicle = scene.FindFirst<VehicleController>();
    ASSERT_NE(vehicle, nullptr);
    const Vector3 start = vehicle->transform().position();
    const float startYaw = vehicle->transform().eulerAngles().y;
    const Vector3 ahead = vehicle->transform().forward();
    const float startArm = vehicle->armAngle();

    ASSERT_EQ(session->Run(), 0);
    EXPECT_EQ(game::DriveControllersManager::Instance()->curController, run.scheme);
    const Vector3 moved = vehicle->transform().position() - start;
    EXPECT_GT(Vector3::Dot(moved, ahead), 6) << "metres driven forward";
    EXPECT_GT(Signed(vehicle->transform().eulerAngles().y - startYaw), 15) << "degrees turned right";
    EXPECT_GT(vehicle->armAngle(), startArm + 15) << "the arm went up";
    GameObject* bucket = scene.Find("Bucket");
    ASSERT_NE(bucket, nullptr);
    EXPECT_GT(Signed(bucket->transform().eulerAngles().x), 25) << "the bucket is tipped forward";
    EXPECT_EQ(vehicle->GroundedWheels(), 4);
}

// The game starts in the seat: the loader parked at home on the generated ground, facing +Z, all
// four wheels down and at rest (no creep, no tremble), seen through the chase camera.
class LoaderAtHome : public SandboxFixture {};

TEST_F(LoaderAtHome, TheGameStartsSeatedWithTheLoaderParkedStill) {
    app::LaunchOptions o = Options();
    o.scene = "main";
    ASSERT_EQ(Start(o), 0);
    Engine& engine = session->engine();
    engine.Step(120);
    auto* vehicle = engine.scene().FindFirst<VehicleController>();
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(vehicle->GroundedWheels(), 4);
    EXPECT_NEAR(Signed(vehicle->transform().eulerAngles().y), 0, 0.5f);
    const Vector3 settled = vehicle->transform().position();
    float fastest = 0;
    for (int i = 0; i < 120; ++i) {
        engine.Step(1);
        fastest = std::max(fastest, vehicle->velocity().magnitude());
    }
    EXPECT_LT(Vector3::Distance(vehicle->transform().position(), settled), 0.01f);
    EXPECT_LT(fastest, 0.02f);
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_EQ(Camera::main()->gameObject().name, "VehicleCamera");
    EXPECT_TRUE(engine.scene().Find("DriveControls")->activeInHierarchy());
}

// Driven straight ahead for 8 s over the generated ground (across several 16 m chunks and their
// seams): the chassis keeps its height over the ground under it, never sinking or jumping.
TEST_F(LoaderAtHome, DrivesOverTheGeneratedGroundAtAnEvenHeight) {
    app::LaunchOptions o = Options();
    o.scene = "main";
    ASSERT_EQ(Start(o), 0);
    Engine& engine = session->engine();
    engine.Step(60);
    auto* vehicle = engine.scene().FindFirst<VehicleController>();
    ASSERT_NE(vehicle, nullptr);
    // The bucket lifted clear first: carried low into the rising ground it would dig (the soil
    // road's bucket digs whatever soil it pushes into), and the ground under the chassis with it.
    Input::Key(KeyCode::R, true);
    engine.Step(40);
    Input::Key(KeyCode::R, false);
    const Vector3 start = vehicle->transform().position();
    Input::Key(KeyCode::W, true);
    float lowest = 1e9f, highest = -1e9f;
    int grounded = 0, frames = 0;
    for (; frames < 480; ++frames) {
        engine.Step(1);
        RaycastHit hit;
        const Vector3 at = vehicle->transform().position();
        if (!Physics::Raycast(at, Vector3::down(), hit, 5, LayerMask::FromLayer(LayerMask::kTerrain)))
            continue;
        lowest = std::min(lowest, hit.distance);
        highest = std::max(highest, hit.distance);
        grounded += vehicle->GroundedWheels() == 4 ? 1 : 0;
    }
    Input::Key(KeyCode::W, false);
    EXPECT_GT(Vector3::Distance(vehicle->transform().position(), start), 35) << "metres driven";
    EXPECT_GT(lowest, 0.9f) << "metres above the ground at the lowest";
    EXPECT_LT(highest, 1.1f) << "metres above the ground at the highest";
    EXPECT_GT(grounded, frames * 9 / 10) << "frames with every wheel down";
}

INSTANTIATE_TEST_SUITE_P(EachScheme, LoaderSchemes, testing::ValuesIn(kRuns), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

}  // namespace
}  // namespace loam::test
