// The look: yaw and pitch accumulated from look input, the pitch kept within ±90° from wherever the
// camera started, the smoothed turn of body and camera, and the look pad's drags.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/ui/PointerEventData.h"
#include "game/player/CameraLookUIController.h"
#include "tests/game/player/PlayerBodyScene.h"

namespace loam::test {
namespace {

struct PitchCase {
    const char* name;
    float startPitch;  // the camera's local pitch as set in the scene (degrees, + looks down)
    float mouseY;      // look input (degrees, + looks up)
    float pitchAfter;  // rotationY after the input
};

class LookPitch : public PlayerTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(LookPitch, StaysWithinNinetyDegreesOfLevel) {
    const PitchCase& c = GetParam();
    camera->transform().SetLocalRotation(Quaternion::Euler(c.startPitch, 0, 0));
    Begin();
    player->RotateCamera(0, c.mouseY);
    EXPECT_NEAR(player->rotationY, c.pitchAfter, 1e-3f);
    Seconds(2);  // the camera has turned to it
    EXPECT_LT(Quaternion::Angle(camera->transform().localRotation(), Quaternion::Euler(c.pitchAfter, 0, 0)),
              0.1f);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, LookPitch,
    ::testing::Values(
        // A drag of 500 px up at 0.2 degrees per pixel: 100°, limited to the 90° up.
        PitchCase{"LevelDragUp500", 0, 100, -90}, PitchCase{"DownThirtyDragUp500", 30, 100, -70},
        PitchCase{"DownEightyDragDown", 80, -20, 90},
        // A camera tilted 10° up is stored as 350°: it stays 10° up and is not clamped to 90° down.
        PitchCase{"UpTenStoredAs350NoInput", -10, 0, -10},
        PitchCase{"UpTenStoredAs350LookUpFive", -10, 5, -15},
        PitchCase{"UpTenStoredAs350LookDownTwenty", -10, -20, 10},
        PitchCase{"StraightDownStoredAs90", 90, 0, 90}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, YawAccumulatesAndTheBodyTurnsSmoothly) {
    body->transform().SetRotation(Quaternion::Euler(0, 30, 0));
    Begin();
    EXPECT_NEAR(player->rotationX, 30, 1e-3f);
    player->RotateCamera(50, 0);
    player->RotateCamera(-10, 0);
    EXPECT_NEAR(player->rotationX, 70, 1e-3f);
    Frames(1);
    // One frame turns a sixth of the way (smoothSpeed 10 × 1/60).
    const float turned = Quaternion::Angle(Quaternion::Euler(0, 30, 0), body->transform().rotation());
    EXPECT_NEAR(turned, 40.0f / 6, 0.1f);
    Seconds(2);
    EXPECT_NEAR(body->transform().eulerAngles().y, 70, 0.05f);
    EXPECT_LT(Quaternion::Angle(camera->transform().localRotation(), Quaternion::identity()), 0.01f)
        << "yaw turns the body, not the camera";
}

TEST_F(PlayerTest, LookPadDragsTurnThePlayerByLookSpeed) {
    GameObject* pad = scene().CreateObject("LookPad");
    auto* look = pad->AddComponent<game::CameraLookUIController>();
    Begin();
    EXPECT_EQ(look->player.Get(), player) << "found in the scene at start";
    PointerEventData e;
    e.delta = {100, 50};  // right and up
    look->OnDrag(e);
    EXPECT_NEAR(player->rotationX, 20, 1e-4f);
    EXPECT_NEAR(player->rotationY, -10, 1e-4f);
    e.delta = {0, -2000};
    look->OnDrag(e);
    EXPECT_NEAR(player->rotationY, 90, 1e-4f);
}

TEST_F(PlayerTest, TheLookPadTurnsTheVehicleCameraWithThePlayerAndLetsGoOnRelease) {
    auto* look = scene().CreateObject("LookPad")->AddComponent<game::CameraLookUIController>();
    std::vector<std::pair<bool, Vector2>> calls;
    look->vehicleLook.Subscribe([&](bool on, Vector2 step) { calls.push_back({on, step}); });
    Begin();
    PointerEventData e;
    e.delta = {50, -25};
    look->OnDrag(e);
    look->OnPointerUp(e);
    look->gameObject().SetActive(false);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_TRUE(calls[0].first);
    EXPECT_EQ(calls[0].second, (Vector2{10, -5}));
    EXPECT_FALSE(calls[1].first);
    EXPECT_EQ(calls[1].second, (Vector2{0, 0}));
    EXPECT_FALSE(calls[2].first) << "switched off: the same as a release";
    EXPECT_NEAR(player->rotationX, 10, 1e-4f);
}

TEST_F(PlayerTest, StandingUpAfterATeleportFacesTheGivenWayAtRest) {
    Begin();
    player->RotateCamera(40, 20);
    player->ActivateJetpack();
    body->transform().SetPosition({5, 0.92f, 5});
    player->StandAt(270, 8);
    EXPECT_NEAR(body->transform().eulerAngles().y, 270, 1e-3f);
    EXPECT_NEAR(body->transform().eulerAngles().x, 0, 1e-3f) << "the body stays upright";
    EXPECT_NEAR(camera->transform().localEulerAngles().x, 8, 1e-3f);
    EXPECT_FALSE(player->isJetpackActive);
    Seconds(1);
    EXPECT_NEAR(body->transform().eulerAngles().y, 270, 1e-3f) << "no turn back to the old look";
    EXPECT_NEAR(player->rotationY, 8, 1e-4f);
}

}  // namespace
}  // namespace loam::test
