/*
 * Keeps an orbit as two angles, pitch and yaw, that drag events change and each physics step turns
 * into a camera position. DesiredPosition casts from the target toward that orbit point and
 * shortens the distance on a hit; FixedUpdate then eases the camera there and aims it at the
 * target. The drag subscription lives from enable to disable.
 */
#include "game/loader/CameraController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/tween/TweenManager.h"
#include "game/ui/TouchInputHandler.h"

namespace loam::game {
namespace {

Ref<CameraController> instance;

}  // namespace

CameraController* CameraController::Instance() {
    return instance.Get();
}

void CameraController::OnCreate() {
    if (!instance)
        instance = this;
    else if (instance.Get() != this)
        Engine::Current().scene().Destroy(&gameObject());
    TweenManager& tweens = TweenManager::Get();
    tweens.useSmoothDeltaTime = true;
    tweens.SetCapacity(200, 50);
}

void CameraController::OnEnable() {
    if (!dragSubscription_)
        dragSubscription_ = TouchInputHandler::OnTouchDrag.Subscribe(this, &CameraController::HandleInput);
}

void CameraController::OnDisable() {
    if (dragSubscription_) TouchInputHandler::OnTouchDrag.Unsubscribe(dragSubscription_);
    dragSubscription_ = 0;
}

void CameraController::OnDestroy() {
    OnDisable();
    // Only the registered instance clears the slot, so destroying a duplicate leaves the live
    // camera reachable.
    if (instance.Get() == this) instance = Ref<CameraController>();
}

void CameraController::HandleInput(Vector2 delta) {
    // Positive pitch lifts the camera above the target. At the default sensitivity, 100 pixels
    // change an angle by 10 degrees.
    pitch -= delta.y * sensitivity;
    yaw += delta.x * sensitivity;
}

Vector3 CameraController::DesiredPosition() const {
    const Vector3 t = target->position();
    const Quaternion r = Quaternion::Euler(pitch, yaw, 0);
    const Vector3 back = r * Vector3{0, 0, -1};
    RaycastHit hit;
    if (Physics::Raycast(t, back, hit, thirdPersonDistance, collisionMask, QueryTriggers::Ignore)) {
        // With the default buffer of 0.2, a hit at 8 m gives 6.8 m, and one at 1 m would give
        // -0.2, which is raised to 0.3.
        const float pulled = std::max(hit.distance - collisionBuffer - 1, minimumDistance);
        return t + back * std::min(pulled, thirdPersonDistance);
    }
    return t + back * thirdPersonDistance;
}

void CameraController::FixedUpdate() {
    if (!target) return;
    const Vector3 desired = DesiredPosition();
    Transform& cam = transform();
    // currentVelocity carries the easing state from step to step, so resetting it makes the motion
    // jerk. followSpeed must be above 0; 5 gives a smooth time of 0.2 s.
    cam.SetPosition(Vector3::SmoothDamp(cam.position(), desired, currentVelocity, 1 / followSpeed,
                                        Time::fixedDeltaTime()));
    cam.LookAt(target->position());
}

}  // namespace loam::game
