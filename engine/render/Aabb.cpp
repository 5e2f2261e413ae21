/*
 * Bounds a transformed box without visiting its eight corners.
 */
#include "engine/render/Aabb.h"

#include <cmath>

namespace loam {

Aabb Aabb::Transformed(const Matrix4x4& m) const {
    // A default empty box has infinite corners, whose centre would be NaN.
    if (empty()) return *this;
    Vector3 c = m.MultiplyPoint3x4(center());
    Vector3 e = extents();
    Vector3 r;
    for (int i = 0; i < 3; ++i)
        r[i] = std::fabs(m.at(i, 0)) * e.x + std::fabs(m.at(i, 1)) * e.y + std::fabs(m.at(i, 2)) * e.z;
    return {c - r, c + r};
}

}  // namespace loam
