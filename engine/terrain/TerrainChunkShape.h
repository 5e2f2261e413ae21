#pragma once
// A Bullet collision shape over one chunk's ChunkCollisionMesh, for the physics backend of the
// terrain. Bullet asks a concave shape for the triangles near a box (contacts, ray casts, sweeps);
// this shape answers from the chunk's brick grid, so replacing a chunk's collision costs the
// grid's build (about a tenth of a millisecond) instead of a bounding-volume tree's (1.6 ms for
// a crater chunk).
//
// Its type is FAST_CONCAVE_MESH_PROXYTYPE, a concave type that Bullet handles only through
// processAllTriangles (CUSTOM_CONCAVE_SHAPE_TYPE is taken by Bullet's SDF shape, which the
// convex-concave algorithm treats specially). Scaling is not supported.
#include <btBulletCollisionCommon.h>

#include <memory>

#include "engine/terrain/ChunkCollisionMesh.h"

namespace loam::terrain {

class TerrainChunkShape : public btConcaveShape {
public:
    explicit TerrainChunkShape(std::shared_ptr<const ChunkCollisionMesh> mesh);

    void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                             const btVector3& aabbMax) const override;
    void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override;
    void calculateLocalInertia(btScalar, btVector3& inertia) const override { inertia.setZero(); }
    void setLocalScaling(const btVector3&) override {}
    const btVector3& getLocalScaling() const override { return scaling_; }
    const char* getName() const override { return "TerrainChunk"; }

    const ChunkCollisionMesh& Mesh() const { return *mesh_; }

private:
    std::shared_ptr<const ChunkCollisionMesh> mesh_;
    btVector3 scaling_{1, 1, 1};
};

}  // namespace loam::terrain
