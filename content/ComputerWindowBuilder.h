#pragma once
// The computer's sell window of the main scene: a dimmed backdrop, a panel with the title, a
// scrolling list of the bag's lines, the total and the money, the sell and close controls, and the
// confirmation dialog shown before a sale of craft ingredients or tools. Every computer of the
// scene opens it through its request event. Hidden until then.
#include "engine/core/Scene.h"

namespace loam::game {
class ComputerPanelScript;
}

namespace loam::content {

// Builds the window under `canvas` and subscribes it to every computer already in the scene.
game::ComputerPanelScript* BuildComputerWindow(Scene& scene, Transform* canvas);

}  // namespace loam::content
