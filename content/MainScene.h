#pragma once
#include "engine/core/Engine.h"

namespace loam::content {

// Builds the game's scene: managers, world, player, interface.
void BuildMainScene(Engine& engine);

}  // namespace loam::content
