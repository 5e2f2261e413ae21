#pragma once
// The workbench (type Tool): asks for the upgrades window.
#include "engine/core/Event.h"
#include "game/world/InteractionObjectBase.h"

namespace loam::game {

class UpgradesTableInteractionObject : public InteractionObjectBase {
    LOAM_COMPONENT(UpgradesTableInteractionObject)
public:
    // The upgrades window subscribes; without it, the stand-in shows the levels and next prices.
    Event<> upgradesPanelRequested;
    void Interact() override;
};

}  // namespace loam::game
