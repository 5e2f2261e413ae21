/*
 * Turns drags into a view direction and stick or key input into movement. yaw_ and pitch_ are the
 * source of the rotation: Look changes them and Apply writes them out, while Update reads the
 * transform back to move along it. Drags arrive through a subscription made in OnStart and dropped
 * in OnDestroy.
 */
#include "content/FlyCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace loam::content {

void FlyCamera::OnCreate() {
    const Vector3 e = transform().rotation().eulerAngles();
    // Brings 350 down to -10, so that the clamp in Look does not throw a slightly raised view to
    // 85.
    pitch_ = e.x > 180 ? e.x - 360 : e.x;
    yaw_ = e.y;
}

void FlyCamera::OnEnable() {
    OnCreate();
}

void FlyCamera::OnStart() {
    if (touches) dragSubscription_ = touches->onDrag.Subscribe(this, &FlyCamera::Look);
}

void FlyCamera::OnDestroy() {
    if (touches && dragSubscription_) touches->onDrag.Unsubscribe(dragSubscription_);
    dragSubscription_ = 0;
}

void FlyCamera::Look(Vector2 pixels) {
    // Adding 360 first keeps a small left turn from 0 positive: -1.5 becomes 358.5.
    yaw_ = std::fmod(yaw_ + pixels.x * lookDegreesPerPixel + 360.0f, 360.0f);
    pitch_ = std::clamp(pitch_ - pixels.y * lookDegreesPerPixel, -85.0f, 85.0f);
    Apply();
}

void FlyCamera::Apply() {
    transform().SetRotation(Quaternion::Euler(pitch_, yaw_, 0));
}

void FlyCamera::Update() {
    Vector2 stick = joystick ? joystick->Direction() : Vector2{0, 0};
    const float side = std::clamp(stick.x + Input::GetAxis("Horizontal"), -1.0f, 1.0f);
    const float ahead = std::clamp(stick.y + Input::GetAxis("Vertical"), -1.0f, 1.0f);
    float rise = 0;
    if (Input::GetKey(KeyCode::E) || Input::GetKey(KeyCode::Space)) rise += 1;
    if (Input::GetKey(KeyCode::Q) || Input::GetKey(KeyCode::LeftShift)) rise -= 1;
    const Quaternion r = transform().rotation();
    // The rise is added after the rotation, so it stays vertical however the view is pitched.
    const Vector3 move = r * Vector3{side, 0, ahead} + Vector3{0, rise, 0};
    if (move.sqrMagnitude() > 0)
        transform().SetPosition(transform().position() + move * (speed * Time::deltaTime()));
}

}  // namespace loam::content
