#pragma once
// Axis-aligned box given by its corners; empty when min > max on any axis.
#include "engine/core/Matrix4x4.h"

namespace loam {

struct Aabb {
    Vector3 min{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    Vector3 max{-Mathf::Infinity, -Mathf::Infinity, -Mathf::Infinity};

    static Aabb FromCenterExtents(Vector3 center, Vector3 extents) {
        return {center - extents, center + extents};
    }
    bool empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 extents() const { return (max - min) * 0.5f; }
    void Encapsulate(Vector3 p) {
        min = Vector3::Min(min, p);
        max = Vector3::Max(max, p);
    }
    void Encapsulate(const Aabb& b) {
        if (b.empty()) return;
        min = Vector3::Min(min, b.min);
        max = Vector3::Max(max, b.max);
    }
    // The box around this one after `m` (an affine matrix) moves it.
    Aabb Transformed(const Matrix4x4& m) const;
};

}  // namespace loam
