#pragma once
// A third-person orbit camera around `target`, turned by the global touch drags
// (TouchInputHandler::OnTouchDrag) while enabled, pulled in front of whatever `collisionMask`
// puts between it and the target. One live instance: a second one destroys its own object at
// creation. At creation it also sets the tweens to smoothed frame time and reserves room for
// 200 tweens and 50 sequences. Angles are degrees, distances metres.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"
#include "engine/physics/LayerMask.h"

namespace loam::game {

class CameraController : public Component {
    LOAM_COMPONENT(CameraController)
public:
    // The one live instance, or null.
    static CameraController* Instance();

    Ref<Transform> target;
    float thirdPersonDistance = 10;
    float sensitivity = 0.1f;  // degrees per pixel of drag
    float followSpeed = 5;     // the smooth time is 1 / followSpeed seconds
    LayerMask collisionMask;
    float collisionBuffer = 0.2f;
    // The closest the pull-in brings the camera to the target (a wall right behind the target
    // would otherwise put the camera in front of it).
    float minimumDistance = 0.3f;
    float pitch = 0;
    float yaw = 0;
    Vector3 currentVelocity;

    void HandleInput(Vector2 delta);
    void ChangePitchValue(float value) { pitch = value; }
    // Where the camera heads this step: the orbit point, pulled in before a blocking surface.
    Vector3 DesiredPosition() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;

private:
    uint64_t dragSubscription_ = 0;
};

}  // namespace loam::game
