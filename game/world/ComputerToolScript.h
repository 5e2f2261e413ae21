#pragma once
// A plain component on the computer: fills the sell window from the bag and opens it.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/utils/ItemCountMap.h"

namespace loam::game {

class ComputerToolScript : public Component {
    LOAM_COMPONENT(ComputerToolScript)
public:
    // The sell window subscribes and receives the bag's content; without it, the stand-in tells
    // how many finds the bag holds and what they are worth.
    Event<const ItemCountMap&> computerWindowRequested;
    void OpenAndSetUpComputerWindow();
};

}  // namespace loam::game
