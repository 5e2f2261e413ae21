// The placeable things in the real game: lamps and dynamite bought (through the calls the shop
// makes), a lamp placed in a cave under home, a stick blasting the cave's wall, the gate opened with
// the key, a teleport taken; then a restart on the same data directory finds the lamp standing lit,
// the crater and the gate open.
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Light.h"
#include "engine/storage/Preferences.h"
#include "engine/terrain/VoxelTerrain.h"
#include "game/player/PlayerKeyManager.h"
#include "game/world/DynamitScript.h"
#include "game/world/KalitkaInteractionObject.h"
#include "game/world/LampScript.h"
#include "game/world/PlayerDynomitSpawnerScript.h"
#include "game/world/PlayerLampPlacerScript.h"
#include "game/world/TeleportScript.h"
#include "tests/e2e/SandboxFixture.h"

namespace loam::test {
namespace {

class ToolsRoadTest : public SandboxFixture {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(session->Frame());
    }
    // The placers' eye at `at`, looking along the Euler angles.
    void Look(Vector3 at, Vector3 euler) {
        Camera* cam = game::PlayerLampPlacerScript::Instance()->cam.Get();
        ASSERT_NE(cam, nullptr);
        cam->transform().SetPosition(at);
        cam->transform().SetEulerAngles(euler);
    }
};

TEST_F(ToolsRoadTest, LampInACaveABlastTheGateAndATeleportThenARestartKeepsThem) {
    ASSERT_EQ(Start(MainOptions()), 0);
    Frames(5);
    auto* ground = Terrain();
    ASSERT_NE(ground, nullptr);
    auto* teleport = scene().Find("TeleportHome");
    ASSERT_NE(teleport, nullptr);
    // A cave room 10 m under the home pad: the way the player reaches it is not this test's.
    const Vector3 room = teleport->transform().position() + Vector3{0, -10, 6};
    ground->Modify(room, terrain::BrushType::Sphere, terrain::ActionType::Dig, 0, 1, 3.5f);
    Frames(3);

    game::PlayerLampPlacerScript::Instance()->AddLamp(1);
    game::PlayerDynomitSpawnerScript::Instance()->AddDynomite(1);
    // The lamp on the cave's floor, the eye above it looking down.
    Look(room + Vector3{0, 1, 0}, {90, 0, 0});
    game::PlayerLampPlacerScript::Instance()->PlaceLamp();
    auto lamps = scene().FindAll<game::LampScript>();
    ASSERT_EQ(lamps.size(), 1u);
    const Vector3 lampAt = lamps[0]->transform().position();
    EXPECT_LT(lampAt.y, room.y - 2.5f) << "on the floor";
    const std::string lampId = lamps[0]->UniqueID();

    // The stick against the eastern wall, looking east.
    Look(room + Vector3{0, -1, 0}, {0, 90, 0});
    game::PlayerDynomitSpawnerScript::Instance()->PlaceDynamit();
    auto sticks = scene().FindAll<game::DynamitScript>();
    ASSERT_EQ(sticks.size(), 1u);
    const Vector3 wall = sticks[0]->transform().position() + Vector3{2, 0, 0};
    EXPECT_LT(ground->DensityAt(wall), 0) << "solid before the blast";
    Frames(4 * 60 + 10);
    EXPECT_GT(ground->DensityAt(wall), 0) << "the wall is blasted open";
    EXPECT_TRUE(scene().FindAll<game::DynamitScript>().empty());
    EXPECT_TRUE(lamps[0]->isBuried()) << "the lamp 3.5 m from the blast still stands";

    // The key: what the bag records when the key treasure is picked up.
    auto* gate = scene().FindFirst<game::KalitkaInteractionObject>();
    ASSERT_NE(gate, nullptr);
    gate->Interact();
    EXPECT_FALSE(gate->isOpened()) << "locked without the key";
    game::PlayerKeyManager::Instance()->KeyWasFound();
    gate->Interact();
    EXPECT_TRUE(gate->isOpened());

    // A walker stepping onto the home pad comes out beside the second area's pad.
    GameObject* walker = scene().CreateObject("Walker");
    walker->layer = LayerMask::kPlayer;
    walker->transform().SetPosition(teleport->transform().position() + Vector3{0, 1, 0});
    auto* cc = walker->AddComponent<CharacterController>();
    cc->SetRadius(0.4f);
    cc->SetHeight(1.8f);
    Frames(10);
    const Vector3 destination = teleport->GetComponent<game::TeleportScript>()->teleportDestination;
    EXPECT_NEAR(walker->transform().position().x, destination.x, 0.01f);
    EXPECT_NEAR(walker->transform().position().z, destination.z, 0.01f);
    EXPECT_GE(walker->transform().position().y, destination.y - 0.01f);
    Frames(30);  // the crater's chunk files are written over the next frames

    session.reset();
    ASSERT_EQ(Start(MainOptions()), 0);
    Frames(5);
    lamps = scene().FindAll<game::LampScript>();
    ASSERT_EQ(lamps.size(), 1u) << "the lamp comes back";
    EXPECT_EQ(lamps[0]->UniqueID(), lampId);
    EXPECT_NEAR(Vector3::Distance(lamps[0]->transform().position(), lampAt), 0, 1e-3f);
    Frames(5);
    EXPECT_TRUE(lamps[0]->isBuried()) << "standing: the restored cave floor holds it";
    EXPECT_TRUE(lamps[0]->gameObject().GetComponentInChildren<Light>()->enabled()) << "lit";
    EXPECT_GT(Terrain()->DensityAt(wall), 0) << "the crater is there";
    gate = scene().FindFirst<game::KalitkaInteractionObject>();
    EXPECT_TRUE(gate->isOpened()) << "the gate is open";
    EXPECT_EQ(game::PlayerLampPlacerScript::Instance()->lampNumber, 0);
    EXPECT_EQ(game::PlayerDynomitSpawnerScript::Instance()->dynomiteNumber, 0);
}

}  // namespace
}  // namespace loam::test
