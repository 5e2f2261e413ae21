/*
 * Keeps the list of enabled cameras that main() searches, and turns a camera's transform and lens
 * into a RenderView. The screen and world conversions build a fresh view per call, so they follow
 * the current transform and screen size.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

namespace loam {

Camera* Camera::main() {
    for (Camera* c : enabled_)
        if (c->gameObject().CompareTag("MainCamera")) return c;
    // With no tagged camera, the one that has been enabled longest wins; null when none is
    // enabled, so callers must check.
    return enabled_.empty() ? nullptr : enabled_.front();
}

RenderView Camera::View() const {
    return View(Screen::width(), Screen::height());
}

RenderView Camera::View(int width, int height) const {
    RenderView v;
    v.position = transform().position();
    v.rotation = transform().rotation();
    v.fieldOfView = fieldOfView;
    v.nearClip = nearClipPlane;
    v.farClip = farClipPlane;
    v.width = width;
    v.height = height;
    v.clearColor = backgroundColor;
    v.drawSky = drawSky;
    return v;
}

void Camera::ScreenPointToRay(Vector2 screenPoint, Vector3& origin, Vector3& direction) const {
    View().ScreenRay(screenPoint, origin, direction);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return View().WorldToScreen(world);
}

void Camera::OnEnable() {
    enabled_.push_back(this);
}

void Camera::OnDisable() {
    enabled_.erase(std::remove(enabled_.begin(), enabled_.end(), this), enabled_.end());
}

}  // namespace loam
