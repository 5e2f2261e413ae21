#pragma once
// Triangle data for a MeshCollider: vertex positions in the collider's local frame (metres) and
// three indices per triangle. Shared, immutable once handed to a collider.
#include <cstdint>
#include <vector>

#include "engine/core/Vector.h"

namespace loam {

struct TriangleMesh {
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;  // a multiple of 3; each index < vertices.size()

    size_t triangleCount() const { return indices.size() / 3; }
};

}  // namespace loam
