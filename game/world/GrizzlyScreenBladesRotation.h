#pragma once
// The ore processor's two blades, turning for show: every physics step the angle grows by
// `rotationSpeed` degrees (kept in [0, 360)), the left blade turns to +angle and the right one to
// -angle about their local z axes.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace loam::game {

class GrizzlyScreenBladesRotation : public Component {
    LOAM_COMPONENT(GrizzlyScreenBladesRotation)
public:
    float rotationSpeed = 5;  // degrees per physics step
    Ref<Transform> leftBlade;
    Ref<Transform> rightBlade;
    float curZRotation = 0;  // degrees, in [0, 360)

    void FixedUpdate() override;
};

}  // namespace loam::game
