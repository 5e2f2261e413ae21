#pragma once
// The collision structure of a MeshCollider, built ahead of its installation: the triangles of a
// shared TriangleMesh, at one scale, bucketed into a uniform grid of about one cell per triangle.
//
// Threads: MeshCollider::Prepare builds one on any thread (pure computation, no physics world).
// Once built it is immutable: any thread may read it (mesh(), bounds, Raycast) at the same time,
// and several colliders may share it. Only MeshCollider::SetPrepared, on the main thread, puts it
// into the world.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/physics/TriangleMesh.h"

namespace loam {

class MeshCollider;
namespace internal {
class GridMeshShape;
}

// The nearest triangle a ray meets, in the shape's frame.
struct MeshRayHit {
    float distance = 0;          // metres from the ray's origin
    Vector3 normal;              // unit normal of the triangle, facing the ray's origin
    uint32_t triangleIndex = 0;  // index of the triangle in the TriangleMesh
};

class PreparedMeshShape {
public:
    PreparedMeshShape(const PreparedMeshShape&) = delete;
    PreparedMeshShape& operator=(const PreparedMeshShape&) = delete;

    // Never null.
    const std::shared_ptr<const TriangleMesh>& mesh() const { return mesh_; }
    // The scale the corners were multiplied by (the lossy scale of the object it is meant for).
    Vector3 scale() const { return scale_; }
    // Triangles in the grid: those of the mesh with in-range indices and a non-zero area.
    size_t triangleCount() const { return triangles_.size(); }
    size_t cellCount() const { return static_cast<size_t>(n_[0]) * n_[1] * n_[2]; }
    // Heap bytes of the mesh (counted in full, though it may be shared) and the grid.
    size_t memoryBytes() const {
        return mesh_->vertices.capacity() * sizeof(Vector3) + mesh_->indices.capacity() * sizeof(uint32_t) +
               (triangles_.capacity() + cellStart_.capacity() + cellTris_.capacity()) * sizeof(uint32_t);
    }
    // Bounds of the scaled vertices (a zero box when no triangle is usable).
    Vector3 boundsMin() const { return {min_[0], min_[1], min_[2]}; }
    Vector3 boundsMax() const { return {max_[0], max_[1], max_[2]}; }

    // Nearest triangle on the segment origin + t * direction, 0 <= t <= maxDistance, in the
    // shape's frame (scaled), with `direction` of unit length. Both faces of a triangle are hit.
    // Walks the grid's cells along the ray nearest first. Any thread.
    [[nodiscard]] bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, MeshRayHit& hit) const;

private:
    friend class MeshCollider;
    friend class internal::GridMeshShape;

    // Visits the triangles of one cell: [begin, end) in cellTris_. Returns the fraction of the
    // segment up to the nearest hit so far (1 or more: none yet).
    struct CellVisitor {
        virtual float Visit(uint32_t begin, uint32_t end) = 0;

    protected:
        ~CellVisitor() = default;
    };

    PreparedMeshShape(std::shared_ptr<const TriangleMesh> mesh, Vector3 scale);
    // The cells (clamped to the grid) that the box [mn, mx] overlaps.
    void CellRange(const float mn[3], const float mx[3], int lo[3], int hi[3]) const;
    // The cells the segment from + f * d, 0 <= f <= 1, crosses, nearest first, until the visitor's
    // nearest hit lies before the next cell.
    void WalkSegment(const float from[3], const float d[3], CellVisitor& visitor) const;
    // The nearest triangle (its slot in triangles_) on the segment origin + f * d with
    // 0 <= f <= maxFraction, and f; false when none. Both faces.
    [[nodiscard]] bool NearestOnSegment(Vector3 origin, Vector3 d, float maxFraction, float& fraction,
                                        uint32_t& slot) const;
    // Unit normal of triangle `slot`, facing against `direction`.
    Vector3 FacingNormal(uint32_t slot, Vector3 direction) const;
    int CellOf(int x, int y, int z) const { return (z * n_[1] + y) * n_[0] + x; }
    // The scaled corners of source triangle `t`.
    void Corners(uint32_t t, Vector3 v[3]) const;

    std::shared_ptr<const TriangleMesh> mesh_;
    Vector3 scale_;
    float min_[3] = {0, 0, 0}, max_[3] = {0, 0, 0};  // bounds of all triangles
    float invCell_[3] = {1, 1, 1};                   // cells per metre on each axis
    float cell_[3] = {1, 1, 1};                      // cell size on each axis (metres)
    int n_[3] = {1, 1, 1};                           // cells per axis
    std::vector<uint32_t> triangles_;                // source triangle numbers of the usable triangles
    std::vector<uint32_t> cellStart_;  // cell c holds cellTris_[cellStart_[c] .. cellStart_[c+1])
    std::vector<uint32_t> cellTris_;   // slots in triangles_
};

}  // namespace loam
