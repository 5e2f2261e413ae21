#pragma once
// The computer (type Tool): opens the sell window through its ComputerToolScript.
#include "engine/core/Ref.h"
#include "game/world/ComputerToolScript.h"
#include "game/world/InteractionObjectBase.h"

namespace loam::game {

class ComputerInteractionObject : public InteractionObjectBase {
    LOAM_COMPONENT(ComputerInteractionObject)
public:
    Ref<ComputerToolScript> computerToolScript;  // set in the scene (else the one on this object)
    void Interact() override;
};

}  // namespace loam::game
