#pragma once
// The craft panel of the bag's window: a "Craft" tab in the window's header switches the grid of
// slots for a scrolling list of the recipes (ingredient cells joined by plus signs, the equals
// sign, the result; a green mark and "Tap to craft" on the ones that can be made; a tap crafts),
// and the bag's control gets its craft marker.
#include "engine/core/Scene.h"

namespace loam::game {
class CraftWindowManager;
class InventoryPanelScript;
}  // namespace loam::game

namespace loam::content {

game::CraftWindowManager* BuildCraftPanel(Scene& scene, game::InventoryPanelScript& bagWindow);

}  // namespace loam::content
