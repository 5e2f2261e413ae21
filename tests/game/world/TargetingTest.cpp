// Interaction targeting: the camera at the origin looks along +Z; objects are boxes on the ray.
// Selection changes, reach, the two buttons against the bag's room, buried treasures (refusing
// selection, and hidden in the ground behind terrain), and objects destroyed while cached.
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/player/PlayerInventoryScript.h"
#include "game/world/PlayerCameraActionManager.h"
#include "tests/game/player/PlayerTestScene.h"
#include "tests/support/EngineTest.h"

namespace loam::game {
namespace {

using testing::BannerRecorder;
using testing::SmallCatalogue;

// An interaction object that counts the calls it gets; as a treasure it may be buried and weighs
// `weight` in the bag.
class Probe : public InteractionObjectBase {
    LOAM_COMPONENT(Probe)
public:
    bool buried = false;
    int weight = 0;
    int selects = 0, deselects = 0, interacts = 0;

    void Select() override {
        ++selects;
        InteractionObjectBase::Select();
    }
    void Deselect() override {
        ++deselects;
        InteractionObjectBase::Deselect();
    }
    void Interact() override { ++interacts; }
    bool IsSelectable() const override { return !buried; }
    bool IsBuried() const override { return buried; }
    int PickUpWeight() const override { return weight; }
};

class Targeting : public loam::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine->AddSubsystem<PhysicsWorld>();
        GameObject* eye = scene().CreateObject("Camera");
        camera = eye->AddComponent<Camera>();
        GameObject* managers = scene().CreateObject("Managers");
        bag = managers->AddComponent<PlayerInventoryScript>();
        bag->treasuresConfig = SmallCatalogue();
        targeting = managers->AddComponent<PlayerCameraActionManager>();
        targeting->cam = camera;
        targeting->layerMask = LayerMask::GetMask({"Default", "terrain"});
        treasureButton = scene().CreateObject("TreasureButton");
        toolsButton = scene().CreateObject("ToolsButton");
        targeting->treasureInteractButton = treasureButton;
        targeting->toolsInteractButton = toolsButton;
    }
    // A 1 m box `distance` metres ahead (its near face at distance - 0.5), `x` metres to the right.
    Probe* Thing(const char* name, float distance, InteractionObjType type = InteractionObjType::Tool,
                 float x = 0) {
        GameObject* go = scene().CreateObject(name);
        go->transform().SetPosition({x, 0, distance});
        go->AddComponent<BoxCollider>();
        auto* probe = go->AddComponent<Probe>();
        probe->interactionObjType = type;
        probe->outline = go->AddComponent<Outline>();
        probe->outline->SetEnabled(false);
        return probe;
    }
    void Begin() {
        scene().Begin();
        bag->SetUpNewMaxWeight(100);
    }
    // One frame of exactly one physics step.
    void StepPhysics(int steps = 1) { Step(steps, 0.02); }
    void LookAt(Vector3 p) {
        camera->transform().SetRotation(Quaternion::LookRotation(p - camera->transform().position()));
    }
    bool TreasureShown() const { return treasureButton->activeSelf(); }
    bool ToolsShown() const { return toolsButton->activeSelf(); }

    Camera* camera = nullptr;
    PlayerInventoryScript* bag = nullptr;
    PlayerCameraActionManager* targeting = nullptr;
    GameObject* treasureButton = nullptr;
    GameObject* toolsButton = nullptr;
};

TEST_F(Targeting, LookingFromOneObjectToAnotherDeselectsTheFirstOnce) {
    Probe* a = Thing("A", 5, InteractionObjType::Tool, 0);
    Probe* b = Thing("B", 5, InteractionObjType::Tool, 3);
    Begin();
    StepPhysics(3);
    EXPECT_EQ(a->selects, 3) << "selected every step while under the ray";
    EXPECT_TRUE(a->IsSelected());
    EXPECT_TRUE(a->outline->enabled());
    EXPECT_EQ(targeting->lastInteractionObject.Get(), a);

    LookAt({3, 0, 5});
    StepPhysics(1);
    EXPECT_EQ(a->deselects, 1);
    EXPECT_FALSE(a->outline->enabled());
    EXPECT_EQ(b->selects, 1);
    EXPECT_EQ(targeting->lastInteractionObject.Get(), b);
    StepPhysics(2);
    EXPECT_EQ(a->deselects, 1) << "not again";

    LookAt({-3, 0, 5});  // nothing there
    StepPhysics(1);
    EXPECT_EQ(b->deselects, 1);
    EXPECT_EQ(targeting->lastInteractionObject.Get(), nullptr);
    EXPECT_FALSE(ToolsShown());
}

// The near face of the box at `faceDistance` metres: within the 10 m reach or not.
struct ReachCase {
    float faceDistance;
    bool selected;
};

class TargetingReach : public Targeting, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(TargetingReach, TenMetresFromTheRaysStart) {
    // The ray starts on the near plane (0.1 m ahead of the camera) and reaches 10 m from there.
    Probe* p = Thing("Far", GetParam().faceDistance + 0.5f + camera->nearClipPlane);
    Begin();
    StepPhysics(1);
    EXPECT_EQ(p->IsSelected(), GetParam().selected);
    EXPECT_EQ(ToolsShown(), GetParam().selected);
}

INSTANTIATE_TEST_SUITE_P(Distances, TargetingReach,
                         ::testing::Values(ReachCase{9.5f, true}, ReachCase{9.99f, true},
                                           ReachCase{10.01f, false}, ReachCase{10.5f, false}));

// A dug-out treasure of `weight` with the bag at `carried` of 100: the treasure button, or the
// no-room warning.
struct RoomCase {
    int weight;
    int carried;
    bool button;
};

class TreasureRoom : public Targeting, public ::testing::WithParamInterface<RoomCase> {};

TEST_P(TreasureRoom, TheButtonOnlyWhenItFits) {
    BannerRecorder banners;
    Probe* t = Thing("Treasure", 4, InteractionObjType::Treasure);
    t->weight = GetParam().weight;
    Begin();
    if (GetParam().carried > 0) {
        ASSERT_TRUE(bag->AddTreasureToInventoryByDragging(ItemType::Gold, GetParam().carried));
    }
    StepPhysics(1);
    EXPECT_EQ(TreasureShown(), GetParam().button);
    EXPECT_FALSE(ToolsShown());
    EXPECT_TRUE(t->IsSelected()) << "outlined either way";
    EXPECT_EQ(banners.Count(PlayerCameraActionManager::kNoRoomInBag), GetParam().button ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Bag, TreasureRoom,
                         ::testing::Values(RoomCase{5, 95, true}, RoomCase{5, 96, false},
                                           RoomCase{1, 99, true}, RoomCase{0, 100, true},
                                           RoomCase{1, 100, false}));

TEST_F(Targeting, TheNoRoomWarningComesAtMostEveryFourSeconds) {
    BannerRecorder banners;
    Probe* t = Thing("Treasure", 4, InteractionObjType::Treasure);
    t->weight = 5;
    Begin();
    ASSERT_TRUE(bag->AddTreasureToInventoryByDragging(ItemType::Gold, 96));
    StepPhysics(1);
    StepPhysics(199);  // 3.98 s more
    EXPECT_EQ(banners.Count(PlayerCameraActionManager::kNoRoomInBag), 1);
    StepPhysics(2);
    EXPECT_EQ(banners.Count(PlayerCameraActionManager::kNoRoomInBag), 2);
    for (const auto& m : banners.messages)
        EXPECT_FLOAT_EQ(m.time, 0) << "the banner's own time";
}

TEST_F(Targeting, AToolOffersTheToolsButtonWhateverTheBag) {
    Thing("Computer", 4, InteractionObjType::Tool);
    Begin();
    ASSERT_TRUE(bag->AddTreasureToInventoryByDragging(ItemType::Gold, 100));
    StepPhysics(1);
    EXPECT_TRUE(ToolsShown());
    EXPECT_FALSE(TreasureShown());
}

TEST_F(Targeting, ABuriedTreasureUnderTheRayIsNotSelectedAndOffersNothing) {
    Probe* t = Thing("Treasure", 4, InteractionObjType::Treasure);
    t->buried = true;
    t->weight = 1;
    Begin();
    StepPhysics(2);
    EXPECT_FALSE(t->IsSelected());
    EXPECT_FALSE(t->outline->enabled());
    EXPECT_FALSE(TreasureShown());
    EXPECT_FALSE(ToolsShown());
    targeting->InteractWithSelectedObj();
    EXPECT_EQ(t->interacts, 1) << "the object itself refuses the pick-up while buried";

    // Dug out: selected and offered.
    t->buried = false;
    StepPhysics(1);
    EXPECT_TRUE(t->IsSelected());
    EXPECT_TRUE(TreasureShown());
}

TEST_F(Targeting, ATreasureInsideTheGroundIsHiddenByTheTerrain) {
    GameObject* ground = scene().CreateObject("Ground");
    ground->layer = LayerMask::kTerrain;
    ground->transform().SetPosition({0, 0, 6});
    ground->AddComponent<BoxCollider>()->SetSize({4, 4, 4});  // from z = 4 to 8
    Probe* t = Thing("Treasure", 6, InteractionObjType::Treasure);
    t->GetComponent<BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
    Begin();
    StepPhysics(1);
    EXPECT_EQ(t->selects, 0);
    EXPECT_EQ(targeting->lastInteractionObject.Get(), nullptr);
}

TEST_F(Targeting, AnInteractionObjectDestroyedUnderTheCachedColliderIsAMiss) {
    Probe* p = Thing("Chest", 4);
    GameObject* object = &p->gameObject();
    Begin();
    StepPhysics(1);
    ASSERT_EQ(targeting->cachedCount(), 1u);
    ASSERT_TRUE(ToolsShown());
    scene().Destroy(p);  // the collider stays, its interaction object goes (at the end of a frame)
    StepPhysics(2);
    EXPECT_EQ(object->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(targeting->lastInteractionObject.Get(), nullptr);
    EXPECT_FALSE(ToolsShown());
    targeting->InteractWithSelectedObj();  // nothing to interact with, and no crash

    // A new interaction object on the same collider is found again.
    auto* again = object->AddComponent<Probe>();
    StepPhysics(1);
    EXPECT_EQ(targeting->lastInteractionObject.Get(), again);
    EXPECT_EQ(again->selects, 1);
}

TEST_F(Targeting, ADestroyedObjectIsDeselectedWithoutACall) {
    Probe* p = Thing("Treasure", 4, InteractionObjType::Treasure);
    p->weight = 1;
    Begin();
    StepPhysics(1);
    ASSERT_TRUE(TreasureShown());
    targeting->InteractWithSelectedObj();
    EXPECT_EQ(p->interacts, 1);
    scene().Destroy(&p->gameObject());  // picked up
    StepPhysics(2);
    EXPECT_EQ(targeting->lastInteractionObject.Get(), nullptr);
    EXPECT_FALSE(TreasureShown());
}

}  // namespace
}  // namespace loam::game
