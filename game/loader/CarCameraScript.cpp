/*
 * Places the camera once per frame in one of two modes, chosen by isControlledExternally. Orbit
 * uses the yaw and pitch that EnableExternalControl accumulates from drags, while Follow eases
 * toward the yaw stored in rotationVector. Follow refreshes that yaw at its end, so each frame
 * turns toward the heading found in the one before.
 */
#include "game/loader/CarCameraScript.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace loam::game {
namespace {

// An Euler angle read back in [0, 360) as the signed angle in (-180, 180].
float Signed(float degrees) {
    float a = Mathf::Repeat(degrees, 360);
    return a > 180 ? a - 360 : a;
}

}  // namespace

void CarCameraScript::OnStart() {
    const Vector3 e = transform().eulerAngles();
    currentYaw = e.y;
    currentPitch = e.x;
}

void CarCameraScript::EnableExternalControl(bool enable, Vector2 rotationInput) {
    isControlledExternally = enable;
    // Release changes only the mode: yaw and pitch keep their values, and the next drag continues
    // from them.
    if (!enable) return;
    currentYaw += rotationInput.x;
    // The start pitch comes from an Euler angle in [0, 360): slightly up is 350, which a plain
    // clamp would snap to the upper limit.
    currentPitch = Mathf::Clamp(Signed(currentPitch) - rotationInput.y, minVerticalAngle, maxVerticalAngle);
}

void CarCameraScript::LateUpdate() {
    if (!car) return;
    Transform& cam = transform();
    if (isControlledExternally)
        Orbit(cam, *car);
    else
        Follow(cam, *car, Time::deltaTime());
}

void CarCameraScript::Orbit(Transform& cam, const Transform& target) {
    const Vector3 d = Quaternion::Euler(currentPitch, currentYaw, 0) * Vector3::forward();
    const Vector3 c = target.position();
    // The height is fixed, so pitch only alters the horizontal reach, which is distance times its
    // cosine: 6.4 m shrinks to 3.2 m at 60 degrees.
    cam.SetPosition({c.x - d.x * distance, c.y + height, c.z - d.z * distance});
    cam.LookAt(c);
}

void CarCameraScript::Follow(Transform& cam, const Transform& target, float dt) {
    const float wantedYaw = rotationVector.y;
    const float wantedHeight = target.position().y + height;
    const float previousHeight = cam.position().y;
    // At a damping of 3 and a 0.02 s frame, 6% of the remaining turn is made. The clamp stops a
    // long frame from overshooting.
    const float yaw = Mathf::LerpAngle(cam.eulerAngles().y, wantedYaw, Mathf::Clamp01(rotationDamping * dt));
    Vector3 p = target.position() - Quaternion::Euler(0, yaw, 0) * Vector3::forward() * distance;
    // Replaces the height from the line above with one eased from the camera's height before this
    // move.
    p.y = previousHeight + (wantedHeight - previousHeight) * Mathf::Clamp01(heightDamping * dt);
    cam.SetPosition(p);
    cam.LookAt(target.position());

    // Reversing: look from the other side next frame.
    const Rigidbody* body = target.gameObject().GetComponent<Rigidbody>();
    const Vector3 v = body ? body->velocity() : Vector3::zero();
    const Vector3 local = target.InverseTransformDirection(v);
    const float carYaw = target.eulerAngles().y;
    // The -0.1 threshold keeps slight backward drift from flipping the view. The sum may pass 360,
    // which LerpAngle copes with as it takes the shorter way round.
    rotationVector.y = local.z < -0.1f ? carYaw + 180 : carYaw;

    if (Camera* camera = gameObject().GetComponent<Camera>())
        camera->fieldOfView = defaultFOV + v.magnitude() * zoomRatio * dt;
}

}  // namespace loam::game
