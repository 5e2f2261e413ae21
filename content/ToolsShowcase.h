#pragma once
// The "tools" scene: the placeable things on show for pictures and looking at them. A cave dug
// under the home area, lit by three lamps after 2 s; a stick of dynamite lit at 3.5 s that blasts
// its wall at 7.5 s; from 10 s the gate seen from home, opened at 12 s; from 15 s the second area.
#include "engine/core/Engine.h"

namespace loam::content {

void BuildToolsShowcase(Engine& engine);

}  // namespace loam::content
