/*
 * Checks the behaviour shared by interaction objects: selecting one switches its outline, and the
 * base class on its own gives harmless default answers. The first test walks one object through a
 * table of selections, the second uses an object with no outline at all.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Outline.h"
#include "game/world/InteractionObjectBase.h"
#include "tests/support/EngineTest.h"

namespace loam::game {
namespace {

class InteractionObjectTest : public loam::test::EngineTest {
protected:
    // Starts the scene itself, so a test calls it once and adds nothing that must be there at the
    // start.
    InteractionObjectBase* MakeObject() {
        GameObject* go = scene().CreateObject("Workbench");
        auto* outline = go->AddComponent<Outline>();
        // Begins switched off, so the outline can only come on through Select.
        outline->SetEnabled(false);
        auto* object = go->AddComponent<InteractionObjectBase>();
        object->outline = outline;
        scene().Begin();
        return object;
    }
};

TEST_F(InteractionObjectTest, SelectionDrivesTheOutlineAndRepeatsAreHarmless) {
    InteractionObjectBase* object = MakeObject();
    Outline* outline = object->outline.Get();
    // (operation, selected after, outline after)
    const struct {
        bool select;
        // Serves as the expected state of both the selection and the outline, which must agree
        // after each step.
        bool selected;
    } steps[] = {{false, false}, {true, true}, {true, true}, {false, false}, {false, false}};
    for (const auto& step : steps) {
        if (step.select) {
            object->Select();
        } else {
            object->Deselect();
        }
        EXPECT_EQ(object->IsSelected(), step.selected);
        EXPECT_EQ(outline->enabled(), step.selected);
    }
}

TEST_F(InteractionObjectTest, ThePlainBaseInteractsWithNothingAndNeedsNoOutline) {
    GameObject* go = scene().CreateObject("Bare");
    auto* object = go->AddComponent<InteractionObjectBase>();
    scene().Begin();
    object->Interact();
    // The outline field is unset here, so Select has to check it before use.
    object->Select();
    EXPECT_TRUE(object->IsSelected());
    EXPECT_FALSE(object->IsBuried());
    EXPECT_EQ(object->PickUpWeight(), 0);
    EXPECT_EQ(object->InteractionObjType(), InteractionObjType::Tool);
}

}  // namespace
}  // namespace loam::game
