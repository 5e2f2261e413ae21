#pragma once
// The storage chest at home (type Tool): asks for the chest window.
#include "engine/core/Event.h"
#include "game/world/InteractionObjectBase.h"

namespace loam::game {

class ChestInteractionObject : public InteractionObjectBase {
    LOAM_COMPONENT(ChestInteractionObject)
public:
    // The chest window subscribes; without it, the stand-in (WindowStandIn).
    Event<> chestWindowRequested;
    void Interact() override;
};

}  // namespace loam::game
