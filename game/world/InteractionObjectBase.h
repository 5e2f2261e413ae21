#pragma once
// Base of everything the player uses by looking at it: the interaction targeting selects the
// object under the centre of the screen (Select every physics step while it stays there),
// deselects it when the view leaves it, and calls Interact when an interaction button is pressed.
// Selection shows the object's outline.
//
// Select twice leaves it selected; Deselect of an unselected object leaves it unselected; the base
// Interact does nothing. A derived class may refuse selection (IsSelectable: a buried treasure),
// in which case its Select does nothing.
//
// The targeting finds the object as the InteractionObjectBase on the scene object of the collider
// its ray hits. For the treasure button it asks IsBuried and PickUpWeight here, so it needs no
// treasure class. Kept in its header so that every library can use it without a link.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Outline.h"
#include "game/configs/InteractionObjType.h"

namespace loam::game {

class InteractionObjectBase : public Component {
    LOAM_COMPONENT(InteractionObjectBase)
public:
    ::loam::game::InteractionObjType InteractionObjType() const { return interactionObjType; }
    bool IsSelected() const { return isSelected; }

    // Outline on, selected; nothing when the object refuses selection.
    virtual void Select() {
        if (!IsSelectable()) return;
        SetOutline(true);
        isSelected = true;
    }
    // Outline off, not selected.
    virtual void Deselect() {
        SetOutline(false);
        isSelected = false;
    }
    virtual void Interact() {}

    // Whether Select may take this object now.
    virtual bool IsSelectable() const { return true; }
    // A treasure still in the ground: selectable by nothing, offers no button.
    virtual bool IsBuried() const { return false; }
    // Bag weight that picking this object up adds (0 for what is not picked up).
    virtual int PickUpWeight() const { return 0; }

    // Set in the scene.
    ::loam::game::InteractionObjType interactionObjType = ::loam::game::InteractionObjType::Tool;
    Ref<Outline> outline;

protected:
    void SetOutline(bool on) {
        if (outline) outline->SetEnabled(on);
    }

    bool isSelected = false;
};

}  // namespace loam::game
