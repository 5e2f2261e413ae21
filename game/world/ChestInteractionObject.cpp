/*
 * Turns each interaction into either an event or a fallback call.
 */
#include "game/world/ChestInteractionObject.h"

#include "game/world/WindowStandIn.h"

namespace loam::game {

void ChestInteractionObject::Interact() {
    if (!chestWindowRequested.empty()) {
        chestWindowRequested.Invoke();
        return;
    }
    WindowStandIn(*this, "chest", "Storage chest: keep your finds here");
}

}  // namespace loam::game
