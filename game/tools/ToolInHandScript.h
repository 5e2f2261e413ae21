#pragma once
// Base of what the player can hold: the shovel (`toolType` None) or a tool-type item from the bag.
// The item holder switches exactly one on (TurnTool). A placeable tool (PlaceableToolInHandScript)
// shows a preview that glides to the aim point and a use button.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/physics/LayerMask.h"
#include "game/configs/ItemType.h"

namespace loam::game {

class ToolInHandScript : public Component {
    LOAM_COMPONENT(ToolInHandScript)
public:
    ItemType toolType = ItemType::None;
    Ref<GameObject> objToMove;  // the preview
    LayerMask targetLayer = LayerMask::Everything();
    float moveSpeed = 5;
    float rotationSpeed = 5;  // not used
    Vector3 targetPosition;
    bool isMoving = false;
    bool isToolActivated = false;

    virtual ItemType GetItemType() const { return toolType; }
    // Spends one item of the tool's type from the bag's slots (not for the shovel) and puts the
    // shovel in hand.
    virtual void UseTool();
    // In hand or not: shows or hides the tool's own object.
    virtual void TurnTool(bool turn);
    virtual void MoveAndRotateObject() {}

protected:
    // The shovel in hand again, the tool bar's highlight on it.
    void BackToShovel();
};

}  // namespace loam::game
