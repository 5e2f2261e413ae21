/*
 * Turns a view-projection matrix into six inward-facing planes and tests world-space boxes and
 * points against them. The constructor fills the planes; both tests stop at the first plane that
 * rejects.
 */
#include "engine/render/Frustum.h"

#include <cmath>

namespace loam {

Frustum::Frustum(const Matrix4x4& m) {
    // Gribb–Hartmann: rows of the clip matrix combined; clip z runs from -w to w.
    auto row = [&](int r) { return std::array<float, 4>{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
    auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto make = [](std::array<float, 4> a, std::array<float, 4> b, float sign) {
        Plane p{{a[0] + sign * b[0], a[1] + sign * b[1], a[2] + sign * b[2]}, a[3] + sign * b[3]};
        float len = p.n.magnitude();
        // Unit normals turn the dot products plus d into true distances; a zero-length normal is
        // left alone to avoid dividing by zero.
        if (len > 0) {
            p.n = p.n / len;
            p.d /= len;
        }
        return p;
    };
    planes_[0] = make(r3, r0, 1);
    planes_[1] = make(r3, r0, -1);
    planes_[2] = make(r3, r1, 1);
    planes_[3] = make(r3, r1, -1);
    planes_[4] = make(r3, r2, 1);
    planes_[5] = make(r3, r2, -1);
}

bool Frustum::Intersects(const Aabb& box) const {
    if (box.empty()) return false;
    Vector3 c = box.center(), e = box.extents();
    for (const Plane& p : planes_) {
        // r is the box's half-size along the normal: extents (1, 2, 3) against normal (0, 1, 0)
        // give 2, so the centre must lie more than 2 behind the plane.
        float r = e.x * std::fabs(p.n.x) + e.y * std::fabs(p.n.y) + e.z * std::fabs(p.n.z);
        if (Vector3::Dot(p.n, c) + p.d < -r) return false;
    }
    return true;
}

bool Frustum::Contains(Vector3 point) const {
    for (const Plane& p : planes_)
        if (Vector3::Dot(p.n, point) + p.d < 0) return false;
    return true;
}

}  // namespace loam
