/*
 * Maps world points to target pixels and pixels back to rays, and fills a view from a camera.
 */
#include "engine/render/RenderView.h"

#include "engine/core/Camera.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace loam {

Vector3 RenderView::WorldToScreen(Vector3 p) const {
    Vector3 local = Quaternion::Inverse(rotation) * (p - position);
    // At or behind the eye the division below would fail or mirror the point, so x and y are 0 and
    // callers must check z first.
    if (local.z <= 1e-6f) return {0, 0, local.z};
    float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    float ndcX = local.x / (local.z * t * aspect());
    // With a 90 degree field t is 1, so y = 1 at z = 2 gives 0.5, or pixel 750 of 1000.
    float ndcY = local.y / (local.z * t);
    return {(ndcX * 0.5f + 0.5f) * width, (ndcY * 0.5f + 0.5f) * height, local.z};
}

void RenderView::ScreenRay(Vector2 screen, Vector3& origin, Vector3& direction) const {
    float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    float ndcX = screen.x / width * 2 - 1, ndcY = screen.y / height * 2 - 1;
    // A point on the plane one unit ahead, undoing the projection above.
    Vector3 local{ndcX * t * aspect(), ndcY * t, 1};
    origin = position;
    direction = (rotation * local).normalized();
}

}  // namespace loam

namespace loam {

RenderView ViewOf(const Camera& camera, int width, int height) {
    RenderView v;
    v.position = camera.transform().position();
    v.rotation = camera.transform().rotation();
    v.fieldOfView = camera.fieldOfView;
    v.nearClip = camera.nearClipPlane;
    v.farClip = camera.farClipPlane;
    v.width = width;
    v.height = height;
    v.clearColor = camera.clearColor;
    v.drawSky = camera.drawSky;
    return v;
}

}  // namespace loam
