#pragma once
// What the lamp and dynamite counters share: the aim ray through the centre of the screen and the
// placing of one object from a counter that the shops fill. The counter is read from its
// preference at scene start (missing: 0) and written after every change. At 0 the player is told
// to buy more and nothing is placed; a miss (nothing within reach under the centre of the screen)
// places nothing and spends nothing; a hit spends one, spawns the template at the hit point
// facing the camera and hands the new object to `placed`.
#include <functional>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace loam::game {

// The ray from `cam` (or the main camera) through the screen's centre pixel (integer halves).
bool AimAtScreenCentre(Camera* cam, float maxDistance, LayerMask mask, RaycastHit& hit);

struct CounterPlacement {
    const char* preferenceKey;
    const char* placedLog;
    const char* emptyMessage;
};

// Places one object from `counter` (see above); true when something was placed.
bool PlaceFromCounter(Scene& scene, const CounterPlacement& what, int& counter, Camera* cam,
                      float maxDistance, LayerMask mask, const ObjectTemplate& objectTemplate,
                      const std::function<void(GameObject&)>& placed);

}  // namespace loam::game
