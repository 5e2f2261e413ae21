#pragma once
// A static triangle-mesh shape for Bullet whose acceleration structure is a uniform grid of cells
// instead of a bounding-volume tree, so that replacing a terrain chunk's triangles costs several
// times less than a BVH build (about 0.15–0.25 ms against 1–2 ms for 3,000 triangles).
//
// Every Bullet path reaches the triangles through processAllTriangles: contacts and sweeps visit
// the cells overlapping their box; ray casts (recognised by their btTriangleRaycastCallback) walk
// the cells along the ray in order and stop at the first cell past the closest hit.
// Not thread-safe: queries share a visit stamp per triangle (the world runs on the main thread).
#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <LinearMath/btVector3.h>

class btTriangleRaycastCallback;

#include <memory>
#include <vector>

#include "engine/physics/TriangleMesh.h"

namespace loam::internal {

ATTRIBUTE_ALIGNED16(class) GridMeshShape : public btConcaveShape {
public:
    BT_DECLARE_ALIGNED_ALLOCATOR();

    // `scale` is applied to every vertex (the collider's lossy scale). Degenerate triangles and
    // out-of-range indices are skipped.
    GridMeshShape(std::shared_ptr<const TriangleMesh> mesh, const btVector3& scale);

    void processAllTriangles(btTriangleCallback * callback, const btVector3& aabbMin,
                             const btVector3& aabbMax) const override;
    void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override;
    void setLocalScaling(const btVector3& scaling) override {
        scaling_ = scaling;
    }
    const btVector3& getLocalScaling() const override {
        return scaling_;
    }
    void calculateLocalInertia(btScalar, btVector3 & inertia) const override {
        inertia.setZero();
    }
    const char* getName() const override {
        return "LoamGridMesh";
    }

    int triangleCount() const {
        return static_cast<int>(triangles_.size());
    }
    int cellCount() const {
        return nx_ * ny_ * nz_;
    }

private:
    int CellOf(int x, int y, int z) const {
        return (z * ny_ + y) * nx_ + x;
    }
    void CellRange(const btVector3& mn, const btVector3& mx, int lo[3], int hi[3]) const;
    // The corners of source triangle `t`, scaled.
    void Corners(uint32_t t, btVector3 v[3]) const;
    bool Visit(uint32_t slot) const;  // false when already visited in this query
    void NextStamp() const;
    void Raycast(btTriangleRaycastCallback & rc) const;

    // The shape reads its corners from the shared mesh: no copy, and every array here stays
    // small enough (tens of kilobytes) to come from the heap's free lists at each rebuild.
    std::shared_ptr<const TriangleMesh> mesh_;
    btVector3 scale_;
    btVector3 scaling_{1, 1, 1};
    btVector3 min_, max_;  // local bounds of all triangles
    btVector3 invCell_;    // cells per metre on each axis
    btVector3 cell_;       // cell size on each axis (metres)
    int nx_ = 1, ny_ = 1, nz_ = 1;
    std::vector<uint32_t> triangles_;  // source triangle numbers of the usable triangles
    std::vector<uint32_t> cellStart_;  // cell c holds cellTris_[cellStart_[c] .. cellStart_[c+1])
    std::vector<uint32_t> cellTris_;   // slots in triangles_
    mutable std::vector<uint32_t> visited_;
    mutable uint32_t stamp_ = 0;
};

}  // namespace loam::internal
