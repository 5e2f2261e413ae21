#pragma once
// The look of every treasure kind: a few procedural parts (boxes, spheres, cylinders, capsules,
// cones) with materials of their own, so that each kind reads at a glance in the ground and in
// the hand. Models are about 0.5 to 1 m across, centred on their object's origin.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/configs/ItemType.h"

namespace loam::content {

// Adds the model's parts as children of `root`; returns the radius of a sphere around them (m).
float BuildTreasureModel(Scene& scene, GameObject& root, game::ItemType type);

// The item types that are found in the ground (what is not made by a recipe and is not a tool).
bool IsBuriedTreasureKind(game::ItemType type);

}  // namespace loam::content
