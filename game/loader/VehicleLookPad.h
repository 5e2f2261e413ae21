#pragma once
// The look pad while driving: drags on the empty screen behind the drive controls (the global
// TouchInputHandler notifications) orbit the chase camera; lifting the finger returns it to
// following. Degrees of orbit per pixel of drag: lookSpeed.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "game/loader/CarCameraScript.h"

namespace loam::game {

class VehicleLookPad : public Component {
    LOAM_COMPONENT(VehicleLookPad)
public:
    Ref<CarCameraScript> carCamera;
    float lookSpeed = 0.2f;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Drag(Vector2 delta);
    void End(Vector2);
    SubscriptionId drag_ = 0, end_ = 0;
};

}  // namespace loam::game
