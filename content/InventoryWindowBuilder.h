#pragma once
// The bag's window of the main scene: a dimmed backdrop, a rounded panel with the title, the
// weight and the money, a close control, and the grid of slots (the shovel's first, locked
// placeholders after the bag's own), with the slot and card templates. Hidden until the bag
// control of the heads-up display opens it.
#include "engine/core/Scene.h"

namespace loam::game {
class InventoryPanelScript;
}

namespace loam::content {

// Builds the window under `canvas` and the round bag control that opens it (top right).
game::InventoryPanelScript* BuildInventoryWindow(Scene& scene, Transform* canvas);

}  // namespace loam::content
