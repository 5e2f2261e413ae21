#pragma once
// Short-lived soil effects, as object templates: each object is one particle burst that destroys
// itself when its last particle has died.
#include "engine/core/Scene.h"

namespace loam::content {

// A puff of dust where the shovel bites: particles thrown out in every direction, falling back.
ObjectTemplate ShovelDustPuff();
// The lump thrown off the shovel: crumbs that fall from the point in front of the player.
ObjectTemplate ShovelDirtDrop();

}  // namespace loam::content
