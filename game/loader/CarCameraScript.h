#pragma once
// The wheel loader's chase camera, on the camera object. It follows behind the vehicle with damped
// turning and height, looks from the other side while the vehicle reverses, and widens its field
// of view with speed. While the player drags the look pad it orbits the vehicle by the drag instead
// (EnableExternalControl) and returns to following when the finger lifts. Runs after each frame's
// updates (LateUpdate). Angles are degrees.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"

namespace loam::game {

class CarCameraScript : public Component {
    LOAM_COMPONENT(CarCameraScript)
public:
    Ref<Transform> car;  // the vehicle; it has a Rigidbody
    float distance = 6.4f;
    float height = 1.4f;
    float rotationDamping = 3;
    float heightDamping = 2;
    float zoomRatio = 0.5f;
    float defaultFOV = 60;
    float minVerticalAngle = -20;
    float maxVerticalAngle = 60;
    Vector3 rotationVector;  // its y is the yaw the follow mode turns toward
    bool isControlledExternally = true;
    float currentYaw = 0;
    float currentPitch = 0;

    // Called by the look pad: (true, the drag step in degrees) on every drag, (false, (0, 0)) on
    // release. The orbit pitch is kept within the vertical limits, measured in (-180, 180].
    void EnableExternalControl(bool enable, Vector2 rotationInput);

    void OnStart() override;
    void LateUpdate() override;

private:
    void Orbit(Transform& cam, const Transform& target);
    void Follow(Transform& cam, const Transform& target, float dt);
};

}  // namespace loam::game
