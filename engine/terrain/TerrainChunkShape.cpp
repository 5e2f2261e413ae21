/*
 * Lets Bullet collide with and cast rays against one shared, immutable chunk mesh, without copying
 * it into a Bullet structure. Bullet first asks for the world bounds, then for triangles: a ray
 * callback is fed brick by brick along its ray, others by a box query. Both paths report part 0
 * and the triangle's number in the mesh.
 */
#include "engine/terrain/TerrainChunkShape.h"

#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>

namespace loam::terrain {

TerrainChunkShape::TerrainChunkShape(std::shared_ptr<const ChunkCollisionMesh> mesh)
    : mesh_(std::move(mesh)) {
    // A type in Bullet's concave range makes its generic concave code call processAllTriangles.
    m_shapeType = FAST_CONCAVE_MESH_PROXYTYPE;
}

void TerrainChunkShape::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                            const btVector3& aabbMax) const {
    // Bullet casts rays at a concave shape by asking for the triangles in the ray's bounds, which
    // for a long slanted ray is much of the chunk; walk the bricks along the ray instead.
    if (auto* ray = dynamic_cast<btTriangleRaycastCallback*>(callback)) {
        const btVector3 span = ray->m_to - ray->m_from;
        const float length = span.length();
        // Guards the division below; a ray of almost no length falls through to the box query.
        if (length > 1e-9f) {
            const Vector3 o{ray->m_from.x(), ray->m_from.y(), ray->m_from.z()};
            const Vector3 d = Vector3{span.x(), span.y(), span.z()} / length;
            const auto& pos = mesh_->Positions();
            const auto& idx = mesh_->Indices();
            mesh_->WalkRay(o, d, length, [&](int brick) {
                // A brick lists triangle numbers, not vertices: triangle 5 takes its corners from
                // indices 15, 16 and 17.
                for (const uint32_t* t = mesh_->BrickBegin(brick); t != mesh_->BrickEnd(brick); ++t) {
                    const Vector3 a = pos[idx[3 * *t]], b = pos[idx[3 * *t + 1]], c = pos[idx[3 * *t + 2]];
                    btVector3 tri[3] = {{a.x, a.y, a.z}, {b.x, b.y, b.z}, {c.x, c.y, c.z}};
                    ray->processTriangle(tri, 0, static_cast<int>(*t));
                }
                // The hit fraction as a distance: 0.25 on a ray of length 40 gives 10.
                return ray->m_hitFraction * length;
            });
            return;
        }
    }
    const Vector3 lo{aabbMin.x(), aabbMin.y(), aabbMin.z()}, hi{aabbMax.x(), aabbMax.y(), aabbMax.z()};
    mesh_->ForEachTriangleNear(lo, hi, [&](uint32_t index, Vector3 a, Vector3 b, Vector3 c) {
        const Vector3 tlo = Vector3::Min(a, Vector3::Min(b, c)), thi = Vector3::Max(a, Vector3::Max(b, c));
        // Strict comparisons, so a triangle that just touches the box is still reported.
        if (thi.x < lo.x || thi.y < lo.y || thi.z < lo.z || tlo.x > hi.x || tlo.y > hi.y || tlo.z > hi.z)
            return;
        btVector3 tri[3] = {{a.x, a.y, a.z}, {b.x, b.y, b.z}, {c.x, c.y, c.z}};
        callback->processTriangle(tri, 0, static_cast<int>(index));
    });
}

void TerrainChunkShape::getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const {
    const Vector3 lo = mesh_->BoundsMin(), hi = mesh_->BoundsMax();
    // Encloses the rotated local box, margin included, so it can be looser than the triangles' own
    // bounds.
    btTransformAabb(btVector3(lo.x, lo.y, lo.z), btVector3(hi.x, hi.y, hi.z), getMargin(), t, aabbMin,
                    aabbMax);
}

}  // namespace loam::terrain
