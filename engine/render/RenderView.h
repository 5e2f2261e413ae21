#pragma once
// What a camera sees from where: the pose and lens of one frame's view, and the matrices made
// from them. The projection is left-handed looking down +Z, like the world.
#include "engine/core/Matrix4x4.h"

namespace loam {
class Camera;
}

namespace loam {

struct RenderView {
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.1f, farClip = 400;
    int width = 1920, height = 1080;  // target size, pixels
    Color clearColor{0.45f, 0.62f, 0.85f, 1};
    bool drawSky = true;  // a gradient sky instead of the plain clear colour

    float aspect() const { return height > 0 ? static_cast<float>(width) / height : 1.0f; }
    Vector3 forward() const { return rotation * Vector3::forward(); }
    Vector3 right() const { return rotation * Vector3::right(); }
    Vector3 up() const { return rotation * Vector3::up(); }
    Matrix4x4 view() const { return Matrix4x4::TRS(position, rotation, Vector3::one()).inverse(); }
    Matrix4x4 projection() const { return Matrix4x4::Perspective(fieldOfView, aspect(), nearClip, farClip); }
    Matrix4x4 viewProjection() const { return projection() * view(); }
    // A world point to screen pixels (origin bottom-left); z is the distance along forward.
    Vector3 WorldToScreen(Vector3 p) const;
    // The ray from the eye through a screen point: origin and unit direction.
    void ScreenRay(Vector2 screen, Vector3& origin, Vector3& direction) const;
};

// The view of a camera for a target of width × height pixels.
RenderView ViewOf(const Camera& camera, int width, int height);

}  // namespace loam
