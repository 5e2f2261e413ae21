#pragma once
// The six planes of a view-projection matrix, for culling boxes in world space.
#include <array>

#include "engine/render/Aabb.h"

namespace loam {

class Frustum {
public:
    Frustum() = default;
    explicit Frustum(const Matrix4x4& viewProjection);

    // False only when the box lies wholly outside one plane (conservative near the corners).
    bool Intersects(const Aabb& box) const;
    bool Contains(Vector3 point) const;

private:
    // a·x + b·y + c·z + d ≥ 0 inside; normals point inwards.
    struct Plane {
        Vector3 n;
        float d = 0;
    };
    Plane planes_[6];
};

}  // namespace loam
