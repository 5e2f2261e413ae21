#pragma once
// The wheel loader in the main scene: parked at home facing the first dig place, with its chase
// camera, its drive controls and the seat that switches between driving and standing beside it.
// The game starts seated.
#include "content/FlyCamera.h"
#include "content/LoaderBuilder.h"
#include "engine/core/Scene.h"

namespace loam::content {

// Where the loader parks at home (the ground point under it) and which way it faces (degrees
// about the vertical; 0 faces +Z): toward the first dig place.
struct LoaderHomePose {
    Vector3 ground;
    float yaw = 0;
};

// `footEye` is the eye (with `fly`) that stands in for the player on foot.
LoaderParts BuildLoaderAtHome(Scene& scene, LoaderHomePose pose, GameObject* footEye, FlyCamera* fly);

}  // namespace loam::content
