#pragma once
// The Bullet shape of a MeshCollider: a static triangle mesh whose acceleration structure is the
// uniform grid of a PreparedMeshShape instead of a bounding-volume tree, so that replacing a
// terrain chunk's triangles costs several times less than a BVH build, and the build can run on
// another thread before the shape is made (making this shape costs no rebuild).
//
// Every Bullet path reaches the triangles through processAllTriangles: contacts and sweeps visit
// the cells overlapping their box; ray casts (recognised by their btTriangleRaycastCallback) walk
// the cells along the ray in order and stop at the first cell past the closest hit.
// Main thread only: queries share a visit stamp per triangle, kept here and not in the prepared
// shape, which other threads may read meanwhile.
#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <LinearMath/btVector3.h>

class btTriangleRaycastCallback;

#include <memory>
#include <vector>

#include "engine/physics/PreparedMeshShape.h"

namespace loam::internal {

ATTRIBUTE_ALIGNED16(class) GridMeshShape : public btConcaveShape {
public:
    BT_DECLARE_ALIGNED_ALLOCATOR();

    // The corners are the prepared shape's (already scaled; see PreparedMeshShape::scale).
    explicit GridMeshShape(std::shared_ptr<const PreparedMeshShape> prepared);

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

    const PreparedMeshShape& prepared() const {
        return *prepared_;
    }
    // The nearest triangle, both faces, on the segment from + f * d (shape frame) with
    // 0 <= f <= maxFraction: f, the triangle's unit normal facing the segment's start and its
    // index in the mesh. Any thread.
    [[nodiscard]] bool NearestOnSegment(const btVector3& from, const btVector3& d, btScalar maxFraction,
                                        btScalar& fraction, btVector3& normal, int& triangle) const;

private:
    bool Visit(uint32_t slot) const;  // false when already visited in this query
    void NextStamp() const;
    void Raycast(btTriangleRaycastCallback & rc) const;

    std::shared_ptr<const PreparedMeshShape> prepared_;
    btVector3 scaling_{1, 1, 1};
    btVector3 min_, max_;  // the prepared shape's bounds
    // Per triangle slot: the stamp of the last query that met it; sized at the first query.
    mutable std::vector<uint32_t> visited_;
    mutable uint32_t stamp_ = 0;
};

}  // namespace loam::internal
