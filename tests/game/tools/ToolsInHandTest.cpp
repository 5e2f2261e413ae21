// The item holder follows the tool bar: exactly one tool in hand, the shovel for anything no tool
// stands for; a placing tool spends its item only when it places something.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "game/tools/PlacingTools.h"
#include "game/tools/PlayerItemHolderScript.h"
#include "game/ui/BottomUIInventoryBar.h"
#include "game/ui/InventoryPanelScript.h"
#include "game/world/LampScript.h"
#include "tests/game/world/TreasureTestScene.h"
#include "tests/support/CaseName.h"
#include "tests/support/EngineTest.h"

namespace loam::game {
namespace {

using testing::kGround;
using testing::TreasureWorld;

// The pointers stay null until Build() has run, so a test calls it before anything else. Its
// argument decides whether the placing tools have ground to aim at.
class ToolsInHandTest : public loam::test::EngineTest {
protected:
    // The eye 3 m over flat ground, looking down (or up at the sky); a shovel, a dynamite and a
    // lamp tool, each with its preview and use button.
    void Build(bool lookDown = true) {
        world = TreasureWorld::Build(scene(), {3, kGround + 1, 3});
        GameObject* eye = scene().CreateObject("Main Camera");
        eye->tag = "MainCamera";
        eye->transform().SetPosition({8, kGround + 3, 8});
        // A pitch of 90 looks straight down from (8, kGround + 3, 8), which puts the aim point at
        // (8, kGround, 8), the spot the lamp test expects. A pitch of -90 faces away from the
        // ground.
        eye->transform().SetEulerAngles({lookDown ? 90.0f : -90.0f, 0, 0});
        eye->AddComponent<Camera>();
        scene().CreateObject("Window")->AddComponent<InventoryPanelScript>();
        holder = scene().CreateObject("Holder")->AddComponent<PlayerItemHolderScript>();
        // The shovel is a plain ToolInHandScript made without Tool(), so it has no preview or use
        // button of its own to check.
        shovel = scene().CreateObject("Shovel")->AddComponent<ToolInHandScript>();
        dynamite = Tool<DynamiteToolInHandScript>("DynamiteTool", ItemType::Dynamite);
        dynamite->dynamiteObj = [](GameObject&) {};
        lamp = Tool<LampToolInHandScript>("LampTool", ItemType::Lamp);
        // Each placed lamp gets a LampScript, which is how the tests find and count what was
        // placed. The dynamite's callback adds nothing, as no test here places dynamite.
        lamp->lampObj = [](GameObject& go) { go.AddComponent<LampScript>(); };
        holder->toolsInHand = {shovel, dynamite, lamp};
        scene().Begin();
        // The first choice, with no item, is made after Begin(), and one frame runs before the
        // test goes on.
        holder->ChangeItemInHand();
        Step();
    }
    // Makes a placing tool of type T with a preview and a use button that belong to it alone, so a
    // test can tell whose parts are showing. The target layer is the terrain, which makes the flat
    // ground a valid aim.
    template <class T>
    T* Tool(const char* name, ItemType type) {
        GameObject* go = scene().CreateObject(name);
        auto* t = go->AddComponent<T>();
        t->toolType = type;
        t->objToMove = scene().CreateObject("Preview");
        t->useToolButton = scene().CreateObject("UseButton");
        t->targetLayer = LayerMask::FromLayer(LayerMask::kTerrain);
        return t;
    }
    static TreasureData Item(ItemType type) {
        TreasureData d;
        d.itemType = type;
        return d;
    }
    // Looks for `part` anywhere inside the captured messages, so a test can name a fragment
    // without knowing the rest of the line.
    bool Logged(const std::string& part) const {
        for (const auto& l : Log::Captured())
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }

    TreasureWorld world;
    PlayerItemHolderScript* holder = nullptr;
    ToolInHandScript* shovel = nullptr;
    DynamiteToolInHandScript* dynamite = nullptr;
    LampToolInHandScript* lamp = nullptr;
};

struct ChoiceCase {
    const char* name;
    ItemType chosen;  // None: the shovel's slot
    int inHand;       // 0 shovel, 1 dynamite, 2 lamp
};

class ChoiceTest : public ToolsInHandTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ChoiceTest, ExactlyOneToolIsInHandAndItsOwnPartsShow) {
    Build();
    // Starting from the lamp makes the other cases prove that the old tool and its parts are
    // switched off. In the Lamp case the same tool is chosen twice and must stay in hand.
    holder->ChangeItemInHand(Item(ItemType::Lamp));  // something else in hand first
    const ChoiceCase& c = GetParam();
    if (c.chosen == ItemType::None) {
        // The choice goes through the tool bar's event and not through ChangeItemInHand(), so this
        // also proves that the holder listens to it. A null item stands for the shovel's slot.
        BottomUIInventoryBarScript::itemToHoldChosen().Invoke(nullptr);
    } else {
        const TreasureData item = Item(c.chosen);
        BottomUIInventoryBarScript::itemToHoldChosen().Invoke(&item);
    }
    ToolInHandScript* tools[] = {shovel, dynamite, lamp};
    EXPECT_EQ(holder->curUsingToolInHand(), tools[c.inHand]);
    // Checking all three tools catches a second one left active. For Chest, inHand is 0: the
    // shovel alone is active, and the checks after the loop expect the parts of both placing tools
    // to be hidden.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(tools[i]->gameObject().name);
        EXPECT_EQ(tools[i]->isToolActivated, i == c.inHand);
        EXPECT_EQ(tools[i]->gameObject().activeSelf(), i == c.inHand);
    }
    EXPECT_EQ(dynamite->useToolButton->activeSelf(), c.inHand == 1);
    EXPECT_EQ(dynamite->objToMove->activeSelf(), c.inHand == 1);
    EXPECT_EQ(lamp->useToolButton->activeSelf(), c.inHand == 2);
}

INSTANTIATE_TEST_SUITE_P(Choices, ChoiceTest,
                         ::testing::Values(ChoiceCase{"Dynamite", ItemType::Dynamite, 1},
                                           ChoiceCase{"Lamp", ItemType::Lamp, 2},
                                           ChoiceCase{"ToolItemWithoutATool", ItemType::Chest, 0},
                                           ChoiceCase{"TheShovelSlot", ItemType::None, 0}),
                         loam::test::CaseName{});

TEST_F(ToolsInHandTest, ALampToolPlacesAtTheAimPointSpendsAndGivesBackTheShovel) {
    Build();
    holder->ChangeItemInHand(Item(ItemType::Lamp));
    // The preview moves over several frames, so it gets 120 of them to settle within 0.05 of the
    // aim point.
    Step(120);
    EXPECT_NEAR(Vector3::Distance(lamp->objToMove->transform().position(), {8, kGround, 8}), 0, 0.05f)
        << "the preview glided to the aim point";
    ASSERT_NE(InventoryPanelScript::Instance(), nullptr);
    holder->UseToolInHand();
    auto placed = scene().FindAll<LampScript>();
    // An ASSERT, because the next line reads placed[0] and must not run on an empty list.
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_NEAR(Vector3::Distance(placed[0]->transform().position(), {8, kGround, 8}), 0, 0.1f);
    EXPECT_TRUE(Logged("Lamp Placed"));
    // No lamp was put in the bag, so the window's refusal is the trace that a spend was requested.
    // The next test relies on the absence of this same message.
    EXPECT_TRUE(Logged("There is no such item in inventory")) << "the spend was asked of the window";
    EXPECT_EQ(holder->curUsingToolInHand(), shovel);
}

// With the eye turned to the sky the aim finds no ground. The use must then stop before placing or
// spending, and the lamp stays in hand, whereas a successful use goes back to the shovel.
TEST_F(ToolsInHandTest, APlacingToolAimedAtNothingSpendsNothingAndStaysInHand) {
    Build(false);
    holder->ChangeItemInHand(Item(ItemType::Lamp));
    Step();
    holder->UseToolInHand();
    EXPECT_TRUE(scene().FindAll<LampScript>().empty());
    EXPECT_FALSE(Logged("There is no such item in inventory")) << "no spend was asked";
    EXPECT_EQ(holder->curUsingToolInHand(), lamp);
    // The logged text is Russian for "Target not found."
    EXPECT_TRUE(Logged("Цель не найдена."));
}

}  // namespace
}  // namespace loam::game
