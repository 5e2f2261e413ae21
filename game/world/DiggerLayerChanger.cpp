/*
 * Moves its object to the "terrain" layer, or leaves its layer unchanged when the lookup gives a
 * negative index.
 */
#include "game/world/DiggerLayerChanger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"

namespace loam::game {

void DiggerLayerChanger::OnCreate() {
    const int layer = LayerMask::NameToLayer("terrain");
    if (layer >= 0) gameObject().layer = layer;
}

}  // namespace loam::game
