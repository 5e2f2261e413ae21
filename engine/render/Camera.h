#pragma once
// The eye the world is drawn from: the object's position and rotation (looking along its
// forward, +Z) and the lens. The main camera is the first enabled camera on an active object
// tagged "MainCamera", or failing that the first enabled camera.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/RenderView.h"

namespace loam {

class Camera : public Component {
    LOAM_COMPONENT(Camera)
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 500;
    Color backgroundColor{0.45f, 0.62f, 0.85f, 1};
    // Draw the gradient sky (with the sun) behind the world; otherwise clear to backgroundColor.
    bool drawSky = true;

    static Camera* main();
    static const std::vector<Camera*>& all() { return enabled_; }

    // The view for a target of the screen's size (Screen::width × Screen::height).
    RenderView View() const;
    RenderView View(int width, int height) const;
    // Screen pixels (origin bottom-left) to a ray from the eye: origin and unit direction.
    void ScreenPointToRay(Vector2 screenPoint, Vector3& origin, Vector3& direction) const;
    // A world point to screen pixels; z is its distance in front of the camera (negative:
    // behind it).
    Vector3 WorldToScreenPoint(Vector3 world) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<Camera*> enabled_;
};

}  // namespace loam
