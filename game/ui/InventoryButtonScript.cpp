/*
 * Compares the marker's state with the craft panel's answer each frame and switches it only when
 * the two differ.
 */
#include "game/ui/InventoryButtonScript.h"

#include "game/ui/CraftWindowManager.h"

namespace loam::game {

void InventoryButtonScript::Update() {
    GameObject* marker = craftMarker.Get();
    if (!marker) return;
    CraftWindowManager* craft = CraftWindowManager::Existing();
    const bool show = craft && craft->isAnyCraftAvailable();
    if (marker->activeSelf() != show) marker->SetActive(show);
}

}  // namespace loam::game
