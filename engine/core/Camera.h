#pragma once
// A camera: where the player looks from, how wide, and the screen it draws to. The renderer draws
// through it; aiming code turns screen pixels into world rays with ScreenPointToRay.
//
// The camera looks down its object's +Z with +Y up (left-handed, like the world). Its screen is
// the engine's Screen (pixels, origin bottom-left). fieldOfView is the vertical angle in degrees.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector.h"

namespace loam {

class Transform;

// The projection maths behind Camera::ScreenPointToRay, usable without a Camera component.
namespace CameraRay {
// The ray from a camera at `camera` (world pose; scale ignored) through `pixel` of a screen of
// screenW × screenH pixels (origin bottom-left; (0, 0) is the bottom-left corner of the first
// pixel, (screenW, screenH) the top-right corner of the last). The ray starts on the near plane
// and its direction is unit length. A screen of zero size gives the camera's forward ray.
Ray ScreenPointToRay(const Transform& camera, float fovDeg, float nearPlane, int screenW, int screenH,
                     Vector2 pixel);
// The point the game aims through: (screenW / 2, screenH / 2) in integer halves, so a screen 1081
// pixels wide aims at column 540 (half a pixel left of the exact centre).
Vector2 AimPixel(int screenW, int screenH);
}  // namespace CameraRay

class Camera : public Component {
    LOAM_COMPONENT(Camera)
public:
    float fieldOfView = 60.0f;   // vertical, degrees
    float nearClipPlane = 0.1f;  // metres
    float farClipPlane = 500.0f;
    Color clearColor{0.45f, 0.62f, 0.85f, 1.0f};
    // Draw the gradient sky (with the sun) behind the world; otherwise clear to clearColor.
    bool drawSky = true;

    // The screen this camera draws to (the engine's screen), in pixels.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // `pixel` in screen pixels (x, y; z, a depth, is ignored). See CameraRay::ScreenPointToRay.
    Ray ScreenPointToRay(Vector3 pixel) const;
    // Perspective projection of this camera (Matrix4x4::Perspective), for the renderer.
    Matrix4x4 projectionMatrix() const;
    // A world point to screen pixels (origin bottom-left); z is its distance in front of the
    // camera along its forward (negative: behind it).
    Vector3 WorldToScreenPoint(Vector3 world) const;

    // The first enabled camera (in creation order) whose object is tagged "MainCamera"; when none
    // is, the first enabled camera; null when there is no enabled camera.
    static Camera* main();
    // Every enabled camera, in creation order.
    static const std::vector<Camera*>& all() { return enabled_; }

    Camera();
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<Camera*> enabled_;  // sorted by creation order
    static inline uint64_t nextOrder_ = 0;
    uint64_t order_;
};

}  // namespace loam
