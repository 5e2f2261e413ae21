/*
 * Looks up a missing ComputerToolScript on this object and keeps it; when there is none,
 * interacting does nothing.
 */
#include "game/world/ComputerInteractionObject.h"

#include "engine/core/GameObject.h"

namespace loam::game {

void ComputerInteractionObject::Interact() {
    if (!computerToolScript) computerToolScript = gameObject().GetComponent<ComputerToolScript>();
    if (computerToolScript) computerToolScript->OpenAndSetUpComputerWindow();
}

}  // namespace loam::game
