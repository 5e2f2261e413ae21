#pragma once
// The bag's control on the heads-up display: shows its craft marker while some recipe can be made
// from the bag's slots (polled from the craft panel each frame; no marker without one). Main thread.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace loam::game {

class InventoryButtonScript : public Component {
    LOAM_COMPONENT(InventoryButtonScript)
public:
    Ref<GameObject> craftMarker;

public:  // hooks (public so the engine sees which ones a type has)
    void Update() override;
};

}  // namespace loam::game
