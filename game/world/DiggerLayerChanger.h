#pragma once
// Puts its object on the layer named "terrain" at creation, for objects that must count as
// terrain in the terrain-layer checks (dug-out tests of markers, treasures and lamps).
#include "engine/core/Component.h"

namespace loam::game {

class DiggerLayerChanger : public Component {
    LOAM_COMPONENT(DiggerLayerChanger)
protected:
    void OnCreate() override;
};

}  // namespace loam::game
