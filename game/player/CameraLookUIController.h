#pragma once
// The look pad: a user-interface area (give its object a raycast-target Image, transparent if need
// be) whose finger drags turn the player: a drag of (dx, dy) pixels turns by (dx, dy) × lookSpeed
// degrees (right turns right, up looks up). The drag starts at once, without a drag threshold.
// `player` is found at scene start (inactive objects included) unless set.
// The vehicle camera, when the scene has one, turns with it: vehicleLook is raised with (true, the
// same step in degrees) on every drag and with (false, (0, 0)) on release and when the pad is
// switched off (the scene connects the vehicle camera's external control to it).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "game/player/PlayerController.h"

namespace loam::game {

class CameraLookUIController : public Component, public DragHandler, public PointerUpHandler {
    LOAM_COMPONENT(CameraLookUIController)
public:
    float lookSpeed = 0.2f;  // degrees per pixel of drag
    Ref<PlayerController> player;
    Event<bool, Vector2> vehicleLook;

    void OnDrag(const PointerEventData& e) override;
    bool UsesDragThreshold() const override { return false; }
    void OnPointerUp(const PointerEventData& e) override;
    void OnDisable() override;

    void OnStart() override;
};

}  // namespace loam::game
