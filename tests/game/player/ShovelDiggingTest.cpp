// The shovel's digging on a small flat terrain (ground at y = 12 m, meshed on the main thread): the
// held-control rhythm, the energy paid per dig and the refusal at no energy, the brush following the
// dig radius, texture index 1, misses, persistence of the last dig, and the development keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/Preferences.h"
#include "engine/terrain/TerrainSubsystem.h"
#include "engine/terrain/VoxelTerrain.h"
#include "engine/tween/TweenManager.h"
#include "game/player/PlayerShovelBatteryScript.h"
#include "game/player/ShovelRadiusManager.h"
#include "game/player/ShovelTerrainDiggerScript.h"
#include "tests/engine/terrain/TestGenerators.h"
#include "tests/game/player/PlayerTestScene.h"
#include "tests/support/EngineTest.h"

namespace loam::game {
namespace {

using testing::BannerRecorder;

constexpr float kGround = 12;
constexpr Vector3 kUnderCamera{16, kGround, 16};

class ShovelDigging : public loam::test::EngineTest {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        EngineTest::SetUp();
        AddSubsystems();
    }
    void AddSubsystems() {
        engine->AddSubsystem<InputSystem>();
        engine->AddSubsystem<PhysicsWorld>();
        engine->AddSubsystem<TweenManager>();
        engine->AddSubsystem<terrain::TerrainSubsystem>();
    }
    // A returning player with `energy` units stored (the first-run fill is behind him).
    static void StoredEnergy(int energy) {
        Preferences::SetInt("CurBatteryEnergy", energy);
        Preferences::SetInt("isFirstTimeGameOpenedBattery", 1);
    }
    // The terrain, a camera 2 m above the ground looking straight down, the battery (maximum 20)
    // and the radius (2.5 m); then one second of play, so that game time is well past the interval.
    void Build(int energy = 20, bool withTerrain = true, float oreBelow = -1e9f) {
        StoredEnergy(energy);
        if (withTerrain) {
            GameObject* t = scene().CreateObject("Terrain");
            terrain = t->AddComponent<terrain::VoxelTerrain>();
            terrain->generator = std::make_shared<terrain::testing::FlatGenerator>(kGround, oreBelow, 3);
            terrain->worldChunks = {2, 2, 2};
            terrain->workerThreads = 0;
        }
        GameObject* player = scene().CreateObject("Player");
        player->transform().SetPosition(kUnderCamera + Vector3{0, 2, 0});
        player->transform().SetRotation(Quaternion::Euler(90, 0, 0));
        camera = player->AddComponent<Camera>();
        battery = player->AddComponent<PlayerShovelBatteryScript>();
        battery->passiveRefillnessSpeed1PerSec = 1000;  // no recharge within a test
        radius = player->AddComponent<ShovelRadiusManager>();
        radius->SetUpNewShovelRadius(25);
        digger = player->AddComponent<ShovelTerrainDiggerScript>();
        digger->cam = camera;
        scene().Begin();
        battery->SetUpNewMaxEnergy(20);
        Frames(60);
    }
    void Frames(int n) { Step(n, kFrame); }
    // Height of the ground straight below the camera.
    float GroundBelowCamera() const {
        terrain::TerrainRaycastHit hit;
        if (!terrain->Raycast(kUnderCamera + Vector3{0, 5, 0}, Vector3::down(), 50, hit)) return -1e9f;
        return hit.point.y;
    }
    int Persisted() const {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(dataDir / "terrain"))
            n += e.path().extension() == ".bin";
        return n;
    }

    terrain::VoxelTerrain* terrain = nullptr;
    Camera* camera = nullptr;
    PlayerShovelBatteryScript* battery = nullptr;
    ShovelRadiusManager* radius = nullptr;
    ShovelTerrainDiggerScript* digger = nullptr;
};

// Held for `frames` frames of 1/60 s (StartDigging only): the first automatic dig comes once 0.3 s
// have passed (frame 18), then one per interval longer than 0.5 s (every 30 frames).
struct HoldCase {
    int frames;
    int digs;
};

class HeldDig : public ShovelDigging, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HeldDig, OneDigPerIntervalAfterThreeTenths) {
    Build();
    digger->StartDigging();
    Frames(GetParam().frames);
    digger->StopDigging();
    Frames(1);
    EXPECT_EQ(digger->digs(), GetParam().digs);
    EXPECT_EQ(battery->CurBatteryEnergy(), 20 - GetParam().digs);
    EXPECT_FLOAT_EQ(digger->inDiggingTime, 0) << "released: the hold time starts again";
}

INSTANTIATE_TEST_SUITE_P(Holds, HeldDig,
                         ::testing::Values(HoldCase{17, 0}, HoldCase{18, 1}, HoldCase{47, 1}, HoldCase{48, 2},
                                           HoldCase{108, 4}));

TEST_F(ShovelDigging, ADigRemovesTheGroundWithTheRadiusAsBrushAndTheSoilLayer) {
    Build(20, true, /*oreBelow*/ kGround - 1);  // a metal layer from 1 m down
    digger->textureIndex = 3;
    digger->Dig();
    EXPECT_EQ(digger->textureIndex, 0) << "every dig passes the soil layer, whatever lies there";
    EXPECT_FLOAT_EQ(GroundBelowCamera(), kGround) << "buffered: nothing before the terrain phase";
    Frames(2);
    EXPECT_NEAR(GroundBelowCamera(), kGround - 2.5f, 0.08f);
    // A soil dig leaves the ground its own layers: the crater's floor shows the metal it cut into,
    // and the soil above it stays soil (the shovel paints no ore).
    EXPECT_EQ(terrain->world().Texture(32, 19, 32), 3) << "the crater's floor, in the metal layer";
    EXPECT_EQ(terrain->world().Texture(38, 23, 32), 0) << "the new surface of the crater's wall, in the soil";
    EXPECT_EQ(battery->CurBatteryEnergy(), 19);

    // After an upgrade the next frame's dig uses the new radius.
    radius->SetUpNewShovelRadius(40);
    Frames(1);
    EXPECT_FLOAT_EQ(digger->size, 4);
    Frames(30);
    digger->Dig();
    Frames(2);
    EXPECT_NEAR(GroundBelowCamera(), kGround - 2.5f - 4, 0.1f);
}

TEST_F(ShovelDigging, ADigWithinTheIntervalOfTheLastAttemptDoesNothing) {
    Build();
    digger->Dig();
    Frames(29);  // 0.48 s later
    digger->Dig();
    EXPECT_EQ(digger->digs(), 1);
    Frames(2);
    digger->Dig();
    EXPECT_EQ(digger->digs(), 2);
}

// Energy at the boundary of a dig's cost (1 unit): attempts one interval apart.
struct EnergyCase {
    int energy;
    int attempts;
    int digs;
    int banners;
};

class DigEnergy : public ShovelDigging, public ::testing::WithParamInterface<EnergyCase> {};

TEST_P(DigEnergy, EachDigCostsOneAndAnEmptyBatteryRefusesWithTheBanner) {
    const EnergyCase& c = GetParam();
    BannerRecorder banners;
    Build(c.energy);
    for (int i = 0; i < c.attempts; ++i) {
        digger->Dig();
        Frames(31);
    }
    EXPECT_EQ(digger->digs(), c.digs);
    EXPECT_EQ(battery->CurBatteryEnergy(), std::max(0, c.energy - c.attempts));
    EXPECT_EQ(banners.Count(ShovelTerrainDiggerScript::kEnergyRunOut), c.banners);
    for (const auto& m : banners.messages)
        EXPECT_FLOAT_EQ(m.time, 6);
}

INSTANTIATE_TEST_SUITE_P(Boundary, DigEnergy,
                         ::testing::Values(EnergyCase{0, 1, 0, 1}, EnergyCase{1, 1, 1, 0},
                                           EnergyCase{1, 2, 1, 1}, EnergyCase{2, 3, 2, 1}));

TEST_F(ShovelDigging, ARefusedDigLeavesTheLastDigTimeAndTheGround) {
    Build(0);
    const double before = digger->lastDigTime;
    digger->Dig();
    Frames(2);
    EXPECT_EQ(digger->lastDigTime, before);
    EXPECT_FLOAT_EQ(GroundBelowCamera(), kGround);
    EXPECT_FALSE(std::filesystem::exists(dataDir / "terrain") && Persisted() > 0);
}

TEST_F(ShovelDigging, HeldWithAnEmptyBatteryTheBannerComesOncePerInterval) {
    BannerRecorder banners;
    Build(0);
    digger->StartDigging();
    Frames(18 + 30 * 3);  // automatic attempts at frames 18, 48, 78, 108
    EXPECT_EQ(banners.Count(ShovelTerrainDiggerScript::kEnergyRunOut), 4);
}

TEST_F(ShovelDigging, AMissCostsNothingButCountsAsAnAttempt) {
    Build();
    camera->transform().SetRotation(Quaternion::Euler(-90, 0, 0));  // at the sky
    digger->Dig();
    Frames(2);
    EXPECT_EQ(digger->digs(), 0);
    EXPECT_EQ(battery->CurBatteryEnergy(), 20);
    EXPECT_GT(digger->lastDigTime, 0.9);
    // Ground 10.5 m away is out of reach too.
    camera->transform().SetRotation(Quaternion::Euler(90, 0, 0));
    camera->transform().SetPosition(kUnderCamera + Vector3{0, 10.5f, 0});
    Frames(31);
    digger->Dig();
    EXPECT_EQ(digger->digs(), 0);
}

TEST_F(ShovelDigging, TheLastBufferedDigIsPersistedOnceApplied) {
    Build();
    digger->Dig();
    Frames(2);  // applied at this frame's terrain phase, installed at the next
    ASSERT_GT(Persisted(), 0);
    // A restart on the same data finds the crater.
    engine.reset();
    StartEngine();
    AddSubsystems();
    GameObject* t = scene().CreateObject("Terrain");
    terrain = t->AddComponent<terrain::VoxelTerrain>();
    terrain->generator = std::make_shared<terrain::testing::FlatGenerator>(kGround);
    terrain->worldChunks = {2, 2, 2};
    terrain->workerThreads = 0;
    scene().Begin();
    EXPECT_NEAR(GroundBelowCamera(), kGround - 2.5f, 0.08f);
}

TEST_F(ShovelDigging, WithoutATerrainTheDiggerSwitchesItselfOff) {
    Build(20, false);
    EXPECT_FALSE(digger->enabled());
    EXPECT_TRUE(testing::LogMentions("needs a terrain-digging facility"));
}

// K deletes every saved chunk and P saves them, only where the development keys are on.
struct KeysCase {
    bool developmentKeys;
    bool deleted;
};

class DevelopmentKeys : public ShovelDigging, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(DevelopmentKeys, DeleteAllSavedTerrainOnlyInDevelopmentBuilds) {
    Build();
    digger->developmentKeys = GetParam().developmentKeys;
    digger->Dig();
    Frames(2);
    ASSERT_GT(Persisted(), 0);
    Input::Key(KeyCode::K, true);
    Frames(1);
    Input::Key(KeyCode::K, false);
    Frames(1);
    EXPECT_EQ(Persisted() == 0, GetParam().deleted);
    EXPECT_EQ(testing::LogMentions("Deleted all persisted data"), GetParam().deleted);
}

INSTANTIATE_TEST_SUITE_P(Builds, DevelopmentKeys,
                         ::testing::Values(KeysCase{false, false}, KeysCase{true, true}));

TEST_F(ShovelDigging, TheKeysAreOffByDefaultOutsideDevelopmentBuilds) {
    Build();
    EXPECT_EQ(digger->developmentKeys, kDevelopmentBuild);
#ifndef LOAM_DEVELOPMENT_BUILD
    digger->Dig();
    Frames(2);
    const int saved = Persisted();
    Input::Key(KeyCode::K, true);
    Frames(2);
    EXPECT_EQ(Persisted(), saved) << "a shipped build ignores K";
#endif
}

}  // namespace
}  // namespace loam::game
