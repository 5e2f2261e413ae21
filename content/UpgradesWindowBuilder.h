#pragma once
// The upgrades window of the main scene: the dig radius, battery and bag upgrades with their bars
// of levels, the battery and health refills, each with its price and buy control, the money (it
// counts towards the money after a purchase) and a close control. Every upgrades table of the scene
// opens it through its request event. Hidden until then.
#include "engine/core/Scene.h"

namespace loam::game {
class UpgradesPanelManager;
}

namespace loam::content {

// Builds the window under `canvas` and subscribes it to every upgrades table already in the scene.
game::UpgradesPanelManager* BuildUpgradesWindow(Scene& scene, Transform* canvas);

}  // namespace loam::content
