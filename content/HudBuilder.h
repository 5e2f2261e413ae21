#pragma once
// The player's heads-up display in the main scene: battery and health gauges with their icons
// and the depth at the top, the zero-health panel, and the tool bar (the shovel's slot and the
// first five slots of the bag) at the bottom centre, between the drive controls.
#include "engine/core/Scene.h"

namespace loam::content {

// `eye` is what the depth is measured from; `surfaceHeight` the world height of the ground at home.
void BuildPlayerHud(Scene& scene, Transform* canvas, Transform* eye, float surfaceHeight);

// The loader's display, on its drive controls (shown while seated): the bucket's fill, at the top
// centre.
void BuildLoaderHud(Scene& scene, GameObject& drivePanels);

// The on-foot display (the gauges, the depth, the tool bar and the bag's control) shows only while
// the player is out of the loader's seat on `loaderRoot`. Call after both are built.
void HideOnFootHudWhileSeated(Scene& scene, GameObject& loaderRoot);

}  // namespace loam::content
