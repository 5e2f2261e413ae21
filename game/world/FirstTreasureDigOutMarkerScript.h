#pragma once
// A floating marker over the first treasure: follows `target` at `yOffset` above it, upright,
// after each frame's updates, and hides itself once the target is gone (picked up).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace loam::game {

class FirstTreasureDigOutMarkerScript : public Component {
    LOAM_COMPONENT(FirstTreasureDigOutMarkerScript)
public:
    Ref<Transform> target;  // set in the scene
    float yOffset = 2;      // metres above the target

    void LateUpdate() override {
        if (!target || !target->gameObject().activeInHierarchy()) {
            gameObject().SetActive(false);
            return;
        }
        transform().SetPositionAndRotation(target->position() + Vector3{0, yOffset, 0},
                                           Quaternion::identity());
    }
};

}  // namespace loam::game
