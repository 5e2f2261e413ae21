// The gate to the second area (locked until the key is found, then open for good, remembered
// across runs) and the teleport zones (world-aligned zone, destination lifted clear of the ground,
// the fall measured from the new height).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/storage/Preferences.h"
#include "game/player/PlayerHealthManager.h"
#include "game/player/PlayerKeyManager.h"
#include "game/utils/PlayerNotices.h"
#include "game/world/KalitkaInteractionObject.h"
#include "game/world/TeleportScript.h"
#include "tests/game/world/TreasureTestScene.h"
#include "tests/support/CaseName.h"
#include "tests/support/EngineTest.h"

namespace loam::game {
namespace {

using testing::kGround;
using testing::TreasureWorld;

class GateTest : public loam::test::EngineTest {
protected:
    void Build() {
        keys = scene().CreateObject("Keys")->AddComponent<PlayerKeyManager>();
        GameObject* go = scene().CreateObject("Gate");
        leaf = scene().CreateObject("Leaf", &go->transform());
        leaf->transform().SetEulerAngles({0, 30, 0});  // built turned: shut at start
        auto* controller = go->AddComponent<GateController>();
        controller->gate = &leaf->transform();
        border = scene().CreateObject("Border");
        gate = go->AddComponent<KalitkaInteractionObject>();
        gate->gateController = controller;
        gate->Border = border;
        gate->collider = go->AddComponent<BoxCollider>();
        PlayerNotices::keyBanner().Subscribe([this](bool found, const std::string& text, float) {
            banners.push_back({found, text});
        });
        scene().Begin();
        Step();
    }
    float LeafYaw() const { return leaf->transform().eulerAngles().y; }

    PlayerKeyManager* keys = nullptr;
    KalitkaInteractionObject* gate = nullptr;
    GameObject* leaf = nullptr;
    GameObject* border = nullptr;
    std::vector<std::pair<bool, std::string>> banners;
};

TEST_F(GateTest, WithoutTheKeyEveryUseShowsTheBannerAndNothingChanges) {
    Build();
    EXPECT_NEAR(LeafYaw(), 0, 1e-3f) << "shut at start";
    gate->Interact();
    gate->Interact();
    Step(150);
    ASSERT_EQ(banners.size(), 2u);
    EXPECT_FALSE(banners[0].first) << "the find-the-key banner";
    EXPECT_EQ(banners[1].second, KalitkaInteractionObject::kFindKeyMessage);
    EXPECT_FALSE(gate->isOpened());
    EXPECT_TRUE(border->activeSelf());
    EXPECT_TRUE(gate->collider->enabled());
    EXPECT_NEAR(LeafYaw(), 0, 1e-3f);
    EXPECT_FALSE(Preferences::HasKey("IsKalitkaOpened"));
}

TEST_F(GateTest, WithTheKeyOneUseOpensForGoodAndASecondUseLeavesItOpen) {
    Build();
    keys->KeyWasFound();
    gate->Interact();
    EXPECT_TRUE(gate->isOpened());
    EXPECT_FALSE(border->activeSelf());
    EXPECT_FALSE(gate->collider->enabled());
    EXPECT_EQ(Preferences::GetInt("IsKalitkaOpened"), 1);
    Step(60);
    gate->Interact();  // the aim ray still rests on the open gate
    Step(150);
    EXPECT_TRUE(gate->gateController->isOpen);
    EXPECT_NEAR(LeafYaw(), 90, 0.1f) << "the leaf did not swing back shut";
    EXPECT_TRUE(banners.empty());

    Restart();
    Build();
    EXPECT_TRUE(gate->isOpened()) << "opened by itself at creation";
    EXPECT_FALSE(border->activeSelf());
    EXPECT_FALSE(gate->collider->enabled());
    Step(150);
    EXPECT_NEAR(LeafYaw(), 90, 0.1f);
}

// A teleport at (8, kGround + 1, 8) over flat ground; the player is a capsule 1.8 m tall.
struct TeleportCase {
    const char* name;
    Vector3 destination;
    float yaw;         // the teleport's own turn, which its zone ignores
    Vector3 playerAt;  // relative to the teleport
    bool moved;
    float expectedY;  // of the capsule's centre after the move
};

class TeleportTest : public loam::test::EngineTest, public ::testing::WithParamInterface<TeleportCase> {};

constexpr float kStand = kGround + 0.95f;  // the capsule's centre standing on the ground

TEST_P(TeleportTest, ACharacterInTheZoneIsMovedWithinOneLookAndNeverIntoTheGround) {
    const TeleportCase& c = GetParam();
    TreasureWorld world = TreasureWorld::Build(scene(), Vector3{8, kGround + 1, 8} + c.playerAt);
    world.player->layer = LayerMask::kPlayer;
    auto* cc = world.player->AddComponent<CharacterController>();
    cc->SetRadius(0.4f);
    cc->SetHeight(1.8f);
    auto* health = world.player->AddComponent<PlayerHealthManager>();
    GameObject* pad = scene().CreateObject("Teleport");
    pad->transform().SetPosition({8, kGround + 1, 8});
    pad->transform().SetEulerAngles({0, c.yaw, 0});
    auto* tp = pad->AddComponent<TeleportScript>();
    tp->teleportDestination = c.destination;
    scene().Begin();
    Step(static_cast<int>(TeleportScript::kLookInterval * 60) + 1);
    const Vector3 p = world.player->transform().position();
    if (!c.moved) {
        EXPECT_NEAR(Vector3::Distance(p, Vector3{8, kGround + 1, 8} + c.playerAt), 0, 0.05f);
        return;
    }
    EXPECT_NEAR(p.x, c.destination.x, 1e-3f);
    EXPECT_NEAR(p.z, c.destination.z, 1e-3f);
    EXPECT_NEAR(p.y, c.expectedY, 0.5f);
    EXPECT_GT(world.terrain->DensityAt(p - Vector3{0, 0.85f, 0}), 0)
        << "the capsule's foot is not in the ground";
    EXPECT_NEAR(health->lastGroundedHeight(), p.y, 0.05f) << "the fall counts from the new height";
}

INSTANTIATE_TEST_SUITE_P(
    Zones, TeleportTest,
    ::testing::Values(
        TeleportCase{"IntoOpenAir", {20, kGround + 3, 20}, 0, {0, 0, 0}, true, kGround + 3},
        TeleportCase{"IntoTheGroundIsLiftedOut", {20, kGround - 4, 20}, 0, {0, 0, 0}, true, kStand + 0.3f},
        TeleportCase{"OutsideTheZone", {20, kGround + 3, 20}, 0, {1.6f, 0, 0}, false, 0},
        // Turned 45 degrees, a turned box would take in a capsule at (1.6, 0, 0) and not one at (1, 0, 1).
        TeleportCase{"TurnedZoneStaysAligned", {20, kGround + 3, 20}, 45, {1.6f, 0, 0}, false, 0},
        TeleportCase{"TurnedZoneCorner", {20, kGround + 3, 20}, 45, {1.0f, 0, 1.0f}, true, kGround + 3}),
    loam::test::CaseName{});

}  // namespace
}  // namespace loam::game
