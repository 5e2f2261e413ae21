// Getting out of the loader and back in: the seat switches the panels, the cameras, the loader's
// input and the on-foot eye in one place, and lets the player in only while they look at the loader
// within reach.
#include "content/FlyCamera.h"
#include "content/LoaderHome.h"
#include "engine/core/Camera.h"
#include "engine/core/Quaternion.h"
#include "game/loader/LoaderDriver.h"
#include "game/loader/LoaderSeat.h"
#include "tests/game/loader/LoaderFixture.h"

namespace loam::test {
namespace {

using game::LoaderDriver;
using game::LoaderSeat;

class LoaderSeatTest : public LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        Ground({}, 40, 2.0f);
        eye = scene().CreateObject("Main Camera");
        eye->tag = "MainCamera";
        eye->AddComponent<Camera>();
        eye->AddComponent<content::FlyCamera>();
        parts =
            content::BuildLoaderAtHome(scene(), {{0, 0, 0}, 0}, eye, eye->GetComponent<content::FlyCamera>());
        seat = parts.root->GetComponent<LoaderSeat>();
        seat->onSeatChanged.Subscribe([this](bool seated) { changes.push_back(seated); });
        Seconds(0.5f);
    }
    bool Active(const char* name) {
        GameObject* go = scene().Find(name);
        return go && go->activeInHierarchy();
    }
    GameObject* eye = nullptr;
    content::LoaderParts parts;
    LoaderSeat* seat = nullptr;
    std::vector<bool> changes;
};

TEST_F(LoaderSeatTest, StartsSeatedWithTheDriveControlsAndTheChaseCamera) {
    EXPECT_TRUE(seat->seated());
    EXPECT_TRUE(Active("DriveControls"));
    EXPECT_TRUE(Active("Control1"));
    EXPECT_FALSE(Active("FootControls"));
    EXPECT_TRUE(Active("VehicleCamera"));
    EXPECT_FALSE(eye->activeSelf());
    EXPECT_EQ(Camera::main()->gameObject().name, "VehicleCamera");
    EXPECT_TRUE(parts.root->GetComponent<LoaderDriver>()->enabled());
}

TEST_F(LoaderSeatTest, LeavingStandsTheEyeBesideTheLoaderAndParksIt) {
    parts.vehicle->SetDrive(1, 0);
    seat->leaveButton->Press();
    EXPECT_FALSE(seat->seated());
    EXPECT_EQ(changes, std::vector<bool>{false});
    EXPECT_FALSE(Active("DriveControls"));
    EXPECT_TRUE(Active("FootControls"));
    EXPECT_FALSE(Active("VehicleCamera"));
    EXPECT_TRUE(eye->activeInHierarchy());
    EXPECT_EQ(Camera::main()->gameObject().name, "Main Camera");
    EXPECT_FALSE(parts.root->GetComponent<LoaderDriver>()->enabled());
    EXPECT_EQ(parts.vehicle->throttle(), 0) << "nobody drives";
    // On the ground at the driver's side (the loader's left), at eye height, facing the loader.
    const Vector3 at = eye->transform().position();
    const Vector3 loader = parts.root->transform().position();
    EXPECT_NEAR(at.x, loader.x - seat->stepAside, 0.05f);
    EXPECT_NEAR(at.y, seat->eyeHeight, 0.05f);
    EXPECT_GT(Vector3::Dot(eye->transform().forward(), Vector3::right()), 0.95f);
    Seconds(1);
    EXPECT_LT(std::fabs(parts.vehicle->ForwardSpeed()), 0.05f) << "the loader parks";
    EXPECT_TRUE(seat->LoaderInReach());
    EXPECT_TRUE(Active("EnterLoaderButton")) << "looking at the loader: the get-in button shows";
}

// Back in only while looking at the loader within reach: looking away, or from too far, the
// button hides and Enter is refused.
TEST_F(LoaderSeatTest, GettingBackInNeedsTheLoaderInReach) {
    seat->Leave();
    Seconds(0.2f);
    struct Case {
        const char* name;
        Vector3 position;
        float yaw;
        bool inReach;
    };
    for (const Case c :
         {Case{"looking away", {-2.6f, 1.7f, 0}, 270, false}, Case{"too far", {-14, 1.7f, 0}, 90, false},
          Case{"looking at it", {-2.6f, 1.7f, 0}, 90, true}}) {
        SCOPED_TRACE(c.name);
        eye->transform().SetPosition(c.position);
        eye->transform().SetRotation(Quaternion::Euler(8, c.yaw, 0));
        Step();
        EXPECT_EQ(seat->LoaderInReach(), c.inReach);
        EXPECT_EQ(Active("EnterLoaderButton"), c.inReach);
        seat->Enter();
        EXPECT_EQ(seat->seated(), c.inReach);
    }
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    EXPECT_TRUE(Active("DriveControls"));
    EXPECT_TRUE(parts.root->GetComponent<LoaderDriver>()->enabled());
    EXPECT_FALSE(eye->activeSelf());
}

}  // namespace
}  // namespace loam::test
