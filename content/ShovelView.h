#pragma once
// The first-person view model: two gloved hands holding the shovel in the lower right of the view,
// under the camera, with the three key poses of the dig swing (thrust into the ground, lift and
// throw to the left, back to rest), the lump of dirt on the blade, its crumb trail and the point
// where the lump is thrown off. All meshes are procedural.
#include "engine/core/Scene.h"
#include "game/player/ShovelControllerScript.h"

namespace loam::content {

// Builds the view model under `camera` and returns its swing (digger still to be set).
game::ShovelControllerScript* BuildShovelView(Scene& scene, Transform& camera);

}  // namespace loam::content
