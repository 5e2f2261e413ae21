/*
 * Converts between screen pixels and world space, and keeps the list of enabled cameras that
 * main() searches. Both conversions take the pose from the object's Transform and the size from
 * Screen at each call, so a resize applies at once. OnEnable and OnDisable keep the list current.
 */
#include "engine/core/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace loam {

Ray CameraRay::ScreenPointToRay(const Transform& camera, float fovDeg, float nearPlane, int screenW,
                                int screenH, Vector2 pixel) {
    Vector3 local = Vector3::forward();
    if (screenW > 0 && screenH > 0) {
        // Normalised device coordinates in [-1, 1], then the point on the plane z = 1 of camera space.
        const float ndcX = 2.0f * pixel.x / static_cast<float>(screenW) - 1.0f;
        const float ndcY = 2.0f * pixel.y / static_cast<float>(screenH) - 1.0f;
        const float tanHalf = std::tan(fovDeg * Mathf::Deg2Rad * 0.5f);
        const float aspect = static_cast<float>(screenW) / static_cast<float>(screenH);
        // At 1920 × 1080 and 60 degrees, pixel (1920, 540) has ndc (1, 0), tanHalf 0.577 and
        // aspect 1.778, which gives local (1.026, 0, 1).
        local = {ndcX * tanHalf * aspect, ndcY * tanHalf, 1.0f};
    }
    const Quaternion rotation = camera.rotation();
    // Since local.z is 1, multiplying by nearPlane puts the start exactly on the near plane, also
    // for pixels off the centre.
    return Ray(camera.position() + rotation * (local * nearPlane), rotation * local);
}

Vector2 CameraRay::AimPixel(int screenW, int screenH) {
    return {static_cast<float>(screenW / 2), static_cast<float>(screenH / 2)};
}

Camera::Camera() : order_(nextOrder_++) {}

int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}
float Camera::aspect() const {
    return pixelHeight() > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()) : 1.0f;
}

Ray Camera::ScreenPointToRay(Vector3 pixel) const {
    return CameraRay::ScreenPointToRay(transform(), fieldOfView, nearClipPlane, pixelWidth(), pixelHeight(),
                                       {pixel.x, pixel.y});
}

Matrix4x4 Camera::projectionMatrix() const {
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Transform& t = transform();
    Vector3 local = Quaternion::Inverse(t.rotation()) * (world - t.position());
    Vector3 ndc = projectionMatrix().MultiplyPoint(local);
    // The depth is taken from local, not ndc, so it stays a distance in world units.
    return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(pixelWidth()),
            (ndc.y + 1.0f) * 0.5f * static_cast<float>(pixelHeight()), local.z};
}

Camera* Camera::main() {
    for (Camera* c : enabled_)
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return enabled_.empty() ? nullptr : enabled_.front();
}

void Camera::OnEnable() {
    // order_ is fixed at construction, so a camera enabled again returns to its old place: with 0
    // and 2 listed, 1 goes between them.
    auto at = std::lower_bound(enabled_.begin(), enabled_.end(), this,
                               [](const Camera* a, const Camera* b) { return a->order_ < b->order_; });
    enabled_.insert(at, this);
}

void Camera::OnDisable() {
    std::erase(enabled_, this);
}

}  // namespace loam
