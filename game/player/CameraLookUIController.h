#pragma once
// The look pad: a user-interface area (give its object a raycast-target Image, transparent if need
// be) whose finger drags turn the player: a drag of (dx, dy) pixels turns by (dx, dy) × lookSpeed
// degrees (right turns right, up looks up). The drag starts at once, without a drag threshold.
// `player` is found at scene start (inactive objects included) unless set.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "game/player/PlayerController.h"

namespace loam::game {

class CameraLookUIController : public Component, public DragHandler {
    LOAM_COMPONENT(CameraLookUIController)
public:
    float lookSpeed = 0.2f;  // degrees per pixel of drag
    Ref<PlayerController> player;

    void OnDrag(const PointerEventData& e) override;
    bool UsesDragThreshold() const override { return false; }

    void OnStart() override;
};

}  // namespace loam::game
