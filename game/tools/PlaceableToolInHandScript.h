#pragma once
// A tool that places an object (a lamp, a stick of dynamite, a placeable object): while in hand its
// preview glides toward the point under the centre of the screen (within 10 m on `targetLayer`),
// turned to face the camera, and its use button shows. Using it casts the same ray first: on a hit
// one item is spent, the shovel is in hand again and the object is placed at the hit point facing
// the camera; on a miss nothing is spent and the tool stays in hand.
#include <string>

#include "engine/core/Scene.h"
#include "game/tools/ToolInHandScript.h"

namespace loam::game {

class PlaceableToolInHandScript : public ToolInHandScript {
public:
    static constexpr float kReach = 10;  // metres

    PlaceableToolInHandScript() {
        moveSpeed = 5;
        rotationSpeed = 5;
    }

    Ref<GameObject> useToolButton;

    void UseTool() override;
    void TurnTool(bool turn) override;
    void MoveAndRotateObject() override;
    void Update() override;

protected:
    virtual const ObjectTemplate& Template() const = 0;
    // The placed object's own start (AddUniqueID, ActivateDynamite) and the log line.
    virtual void Placed(GameObject& placed) = 0;
};

}  // namespace loam::game
