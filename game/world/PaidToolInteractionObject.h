#pragma once
// A paid tool on display (type Tool): looks its entry up at scene start and asks for its buy panel.
#include <optional>

#include "engine/core/Event.h"
#include "game/configs/PaidToolData.h"
#include "game/configs/PaidToolType.h"
#include "game/world/InteractionObjectBase.h"

namespace loam::game {

class PaidToolInteractionObject : public InteractionObjectBase {
    LOAM_COMPONENT(PaidToolInteractionObject)
public:
    PaidToolType paidToolType = PaidToolType::Tractor;  // set in the scene
    std::optional<PaidToolData> paidToolData;           // looked up at scene start

    // The buy panel subscribes; without it, the stand-in shows the tool's name and price.
    Event<const PaidToolData&> buyPanelRequested;
    void Interact() override;
    void OnStart() override;
};

}  // namespace loam::game
