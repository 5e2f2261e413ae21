// Targeting real treasures on voxel ground: a buried one under the ray is neither selected nor
// offered; once it is out of the ground it is outlined and offered; picked up, the selection ends.
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/terrain/TerrainSubsystem.h"
#include "game/world/PlayerCameraActionManager.h"
#include "tests/game/world/TreasureTestScene.h"
#include "tests/support/EngineTest.h"

namespace loam::game {
namespace {

using testing::kGround;
using testing::TreasureWorld;

class TargetingTreasures : public loam::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine->AddSubsystem<PhysicsWorld>();
        engine->AddSubsystem<terrain::TerrainSubsystem>();
        world = TreasureWorld::Build(scene(), {16, kGround + 1, 12});
        // Half out of the ground, but never seen free of it: still buried.
        treasure = world.Treasure(scene(), "t1", ItemType::Gold, {16, kGround + 0.1f, 16});
        GameObject* eye = scene().CreateObject("Eye");
        eye->transform().SetPosition({16, kGround + 3, 16});
        eye->transform().SetRotation(Quaternion::Euler(90, 0, 0));  // straight down at the treasure
        targeting = eye->AddComponent<PlayerCameraActionManager>();
        targeting->cam = eye->AddComponent<Camera>();
        targeting->layerMask = LayerMask::GetMask({"Default", "terrain", "Treasure"});
        targeting->inventory = world.bag;
        button = scene().CreateObject("TreasureButton");
        targeting->treasureInteractButton = button;
        scene().Begin();
        world.bag->SetUpNewMaxWeight(10);
    }
    void Steps(int n) { Step(n, 0.02); }

    TreasureWorld world;
    TreasureInteractionObject* treasure = nullptr;
    PlayerCameraActionManager* targeting = nullptr;
    GameObject* button = nullptr;
};

TEST_F(TargetingTreasures, ABuriedTreasureUnderTheRayIsNotSelectedUntilItIsOut) {
    Steps(3);
    ASSERT_TRUE(treasure->IsBuried());
    EXPECT_EQ(targeting->lastInteractionObject.Get(), treasure) << "the ray meets it";
    EXPECT_FALSE(treasure->IsSelected());
    EXPECT_FALSE(treasure->outline->enabled()) << "a buried treasure is not outlined";
    EXPECT_FALSE(button->activeSelf());
    targeting->InteractWithSelectedObj();
    EXPECT_EQ(world.bag->curWeight(), 0) << "nor picked up";

    treasure->diggableObjectManager->OnDugOut();  // out of the ground (as a blast does)
    Steps(150);                                   // flung up, back down on the ground under the eye
    ASSERT_FALSE(treasure->IsBuried());
    EXPECT_TRUE(treasure->IsSelected());
    EXPECT_TRUE(treasure->outline->enabled());
    EXPECT_TRUE(button->activeSelf());

    targeting->InteractWithSelectedObj();
    Steps(2);
    EXPECT_EQ(world.bag->collectedTreasures.CountOf(ItemType::Gold), 1);
    EXPECT_EQ(targeting->lastInteractionObject.Get(), nullptr);
    EXPECT_FALSE(button->activeSelf());
}

}  // namespace
}  // namespace loam::game
