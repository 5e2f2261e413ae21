// Lamps and dynamite placed from their bought counters at the point under the centre of the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/TextFile.h"
#include "game/utils/PlayerNotices.h"
#include "game/world/DynamitScript.h"
#include "game/world/LampScript.h"
#include "game/world/PlacedLampsManager.h"
#include "game/world/PlayerDynomitSpawnerScript.h"
#include "game/world/PlayerLampPlacerScript.h"
#include "tests/game/world/TreasureTestScene.h"
#include "tests/support/EngineTest.h"

namespace loam::game {
namespace {

using testing::kGround;
using testing::TreasureWorld;

// Puts a lamp placer and a dynamite placer on one object, both aiming through the same camera
// above the test terrain. Build() is not part of SetUp, so each test picks the view direction and
// can build again after a restart.
class CounterPlacersTest : public loam::test::EngineTest {
protected:
    // The camera 3 m above the ground looking straight down (or up at the sky).
    void Build(bool lookDown = true) {
        world = TreasureWorld::Build(scene(), {3, kGround + 1, 3});
        GameObject* eye = scene().CreateObject("Eye");
        eye->transform().SetPosition({8, kGround + 3, 8});
        // A pitch of 90 degrees turns the camera straight down onto {8, kGround, 8}; -90 turns it
        // to the sky, where there is nothing to hit.
        eye->transform().SetEulerAngles({lookDown ? 90.0f : -90.0f, 0, 0});
        cam = eye->AddComponent<Camera>();
        GameObject* player = scene().CreateObject("Placers");
        lamps = player->AddComponent<PlayerLampPlacerScript>();
        lamps->cam = cam;
        // Works as the lamp's template: the placer gets a function that fills a bare object with
        // components. The registry below is given the same one, so both describe the same kind of
        // lamp.
        lamps->lampObj = [](GameObject& go) {
            go.AddComponent<LampScript>()->checkRadiusPosition = {0, -0.15f, 0};
        };
        sticks = player->AddComponent<PlayerDynomitSpawnerScript>();
        sticks->cam = cam;
        sticks->dynamiteObj = [](GameObject& go) { go.AddComponent<DynamitScript>(); };
        scene().CreateObject("Registries")->AddComponent<PlacedLampsManager>()->lampObj = lamps->lampObj;
        PlayerNotices::banner().Subscribe(
            [this](const std::string& text, float) { banners.push_back(text); });
        // Everything is wired before this call, so the components start with their camera and
        // templates already set.
        scene().Begin();
        Step();
    }
    bool Logged(const std::string& part) const {
        for (const auto& l : Log::Captured())
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }

    TreasureWorld world;
    Camera* cam = nullptr;
    PlayerLampPlacerScript* lamps = nullptr;
    PlayerDynomitSpawnerScript* sticks = nullptr;
    std::vector<std::string> banners;
};

TEST_F(CounterPlacersTest, OneLampOnTheCounterPlacesOneFacingTheCameraThenAsksToBuyMore) {
    Build();
    lamps->AddLamp(1);
    EXPECT_EQ(Preferences::GetInt("lampNumber"), 1);
    lamps->PlaceLamp();
    auto placed = scene().FindAll<LampScript>();
    ASSERT_EQ(placed.size(), 1u);
    LampScript* lamp = placed[0];
    EXPECT_NEAR(Vector3::Distance(lamp->transform().position(), {8, kGround, 8}), 0, 0.1f)
        << "at the aim point";
    // The dot product of two unit vectors is 1 when they point the same way, so above 0.99 the
    // lamp's forward axis is within about 8 degrees of straight up.
    EXPECT_GT(Vector3::Dot(lamp->transform().forward(), Vector3::up()), 0.99f) << "facing the camera above";
    EXPECT_TRUE(Logged("Lamp Placed"));
    EXPECT_EQ(lamps->lampNumber, 0);
    EXPECT_EQ(Preferences::GetInt("lampNumber"), 0);
    // The test calls no save itself: placing the lamp has already written its id to the file.
    EXPECT_NE(TextFile::ReadAll(dataDir / "lampsData.json").value_or("").find(lamp->UniqueID()),
              std::string::npos);

    // The counter is now 0, so this call leaves the one lamp alone and only raises the banner.
    lamps->PlaceLamp();
    EXPECT_EQ(scene().FindAll<LampScript>().size(), 1u);
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0], "You out of lamps, buy them");
}

TEST_F(CounterPlacersTest, AimingAtNothingSpendsNothing) {
    Build(false);
    lamps->AddLamp(2);
    sticks->AddDynomite(2);
    lamps->PlaceLamp();
    sticks->PlaceDynamit();
    // The counters are lowered only when something was placed. No banner appears either, since the
    // stock is not empty, the aim just found no surface.
    EXPECT_EQ(lamps->lampNumber, 2);
    EXPECT_EQ(sticks->dynomiteNumber, 2);
    EXPECT_TRUE(scene().FindAll<LampScript>().empty());
    EXPECT_TRUE(scene().FindAll<DynamitScript>().empty());
    EXPECT_TRUE(banners.empty());
}

TEST_F(CounterPlacersTest, BoughtDynamiteIsSavedAtOnceAndAPlacedStickIsLitAndBlasts) {
    Build();
    sticks->AddDynomite(3);
    EXPECT_EQ(Preferences::GetInt("dynamitNumber"), 3);
    sticks->PlaceDynamit();
    auto placed = scene().FindAll<DynamitScript>();
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_TRUE(placed[0]->isActivated());
    EXPECT_TRUE(Logged("Dynamit was thrown"));
    EXPECT_EQ(Preferences::GetInt("dynamitNumber"), 2);
    // Enough steps for the lit stick to blast and be removed from the scene.
    Step(250);
    EXPECT_TRUE(scene().FindAll<DynamitScript>().empty()) << "blasted";
    // Sampled one metre under the aimed surface point; a density above 0 there shows that the
    // blast opened the ground.
    EXPECT_GT(world.terrain->DensityAt({8, kGround - 1, 8}), 0) << "its crater";

    // The restart ends the old scene and with it the objects behind cam, lamps and sticks. Build()
    // has to set these pointers again before they are used.
    Restart();
    Build();
    EXPECT_EQ(sticks->dynomiteNumber, 2) << "the counter comes back";
    // Two sticks were left of three, so adding -2 brings the counter to exactly 0 and the next
    // placement is refused.
    sticks->AddDynomite(-2);
    sticks->PlaceDynamit();
    // The vector belongs to the fixture and lives through the restart. One entry means that
    // neither the earlier placement nor a leftover subscription from the first engine added
    // another.
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0], "You out of dynamit, buy it first");
}

}  // namespace
}  // namespace loam::game
