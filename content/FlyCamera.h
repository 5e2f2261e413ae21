#pragma once
// Flies its object (the camera) through the world: the on-screen joystick and the Horizontal /
// Vertical axes (WASD, arrows) move it along its view (forward, strafe), E / Space rise and
// Q / Left Shift sink; Look turns it (yaw about the world's up, pitch kept within ±85°).
// Drags on empty screen (`touches`) look around. Speeds are metres per second of scaled time.
#include "content/WorldTouches.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/ui/Joystick.h"

namespace loam::content {

class FlyCamera : public Component {
    LOAM_COMPONENT(FlyCamera)
public:
    Ref<Joystick> joystick;
    Ref<WorldTouches> touches;
    float speed = 12;  // m/s at full stick
    float lookDegreesPerPixel = 0.15f;

    // Turns by a pointer movement in screen pixels (right: turn right; up: look up).
    void Look(Vector2 pixels);
    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }

    void OnCreate() override;
    // Takes up the object's rotation as it is now (someone may have placed the eye while it was off).
    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Apply();
    float yaw_ = 0, pitch_ = 0;
    SubscriptionId dragSubscription_ = 0;
};

}  // namespace loam::content
