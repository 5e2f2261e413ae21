/*
 * Serves a prepared triangle grid to Bullet's callbacks, in the shape's own frame. Box queries
 * gather triangles from the cells their box overlaps. Rays are recognised by their callback type
 * and take either a cell walk with Bullet's own triangle test or the grid's nearest-triangle
 * search. The box query and the cell walk share one visit stamp: each calls NextStamp once, then
 * Visit for every slot it meets. A slot is a position in `triangles_`, and the value stored there
 * is the mesh triangle index that Bullet is told.
 */
#include "engine/physics/internal/GridMeshShape.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>

namespace loam::internal {

namespace {
constexpr btScalar kTriangleMargin = btScalar(0.02);
}  // namespace

GridMeshShape::GridMeshShape(std::shared_ptr<const PreparedMeshShape> prepared)
    : prepared_(std::move(prepared)) {
    // Bullet treats CUSTOM_CONCAVE_SHAPE_TYPE as its signed-distance-field shape; this type is an
    // otherwise unused concave one, so every path takes the generic processAllTriangles route.
    m_shapeType = FAST_CONCAVE_MESH_PROXYTYPE;
    // Bodies meet the triangles 2 cm out: with a margin Bullet's convex-triangle tests rarely
    // need their slow penetration solver, which makes steps with many resting bodies about a
    // quarter cheaper. Rays and overlap queries use the exact triangles.
    m_collisionMargin = kTriangleMargin;
    const Vector3 mn = prepared_->boundsMin(), mx = prepared_->boundsMax();
    min_.setValue(mn.x, mn.y, mn.z);
    max_.setValue(mx.x, mx.y, mx.z);
}

// Starts a query by raising the stamp, so old marks expire without clearing the array: after query
// 7, entries holding 7 no longer match stamp 8. Zero is kept for "never visited", which is why a
// wrap from 4294967295 refills the array and restarts at 1.
void GridMeshShape::NextStamp() const {
    if (visited_.size() != prepared_->triangles_.size()) {
        visited_.assign(prepared_->triangles_.size(), 0);
        stamp_ = 0;
    }
    if (++stamp_ == 0) {  // wrapped: forget every earlier visit
        std::fill(visited_.begin(), visited_.end(), 0);
        stamp_ = 1;
    }
}

bool GridMeshShape::Visit(uint32_t slot) const {
    uint32_t& v = visited_[slot];
    if (v == stamp_) return false;
    v = stamp_;
    return true;
}

// The margin widens the box, so bodies that meet triangles 2 cm out still overlap it.
void GridMeshShape::getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const {
    btTransformAabb(min_, max_, getMargin(), t, aabbMin, aabbMax);
}

void GridMeshShape::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                        const btVector3& aabbMax) const {
    const PreparedMeshShape& p = *prepared_;
    if (p.triangles_.empty()) return;
    if (auto* rc = dynamic_cast<btTriangleRaycastCallback*>(callback)) {
        Raycast(*rc);
        return;
    }
    // A box clear of the mesh bounds ends here, before a stamp is spent or any cell is read.
    if (!TestAabbAgainstAabb2(aabbMin, aabbMax, min_, max_)) return;
    const float mn[3] = {aabbMin.x(), aabbMin.y(), aabbMin.z()};
    const float mx[3] = {aabbMax.x(), aabbMax.y(), aabbMax.z()};
    int lo[3], hi[3];
    p.CellRange(mn, mx, lo, hi);
    NextStamp();
    Vector3 c[3];
    btVector3 v[3];
    for (int z = lo[2]; z <= hi[2]; ++z)
        for (int y = lo[1]; y <= hi[1]; ++y)
            for (int x = lo[0]; x <= hi[0]; ++x) {
                const size_t cell = static_cast<size_t>(p.CellOf(x, y, z));
                // Each cell owns a half-open run of `cellTris_`: starts of 4 and 7 give entries 4,
                // 5 and 6, and equal starts mean an empty cell.
                for (uint32_t i = p.cellStart_[cell]; i < p.cellStart_[cell + 1]; ++i) {
                    const uint32_t slot = p.cellTris_[i];
                    // Marking before the box test is fine: a triangle rejected in one cell would
                    // fail the same test in the next.
                    if (!Visit(slot)) continue;
                    p.Corners(p.triangles_[slot], c);
                    for (int k = 0; k < 3; ++k)
                        v[k].setValue(c[k].x, c[k].y, c[k].z);
                    // Cells can reach beyond the query box, so sharing a cell does not prove an
                    // overlap.
                    if (!TestTriangleAgainstAabb2(v, aabbMin, aabbMax)) continue;
                    callback->processTriangle(v, 0, static_cast<int>(p.triangles_[slot]));
                }
            }
}

void GridMeshShape::Raycast(btTriangleRaycastCallback& rc) const {
    const PreparedMeshShape& p = *prepared_;
    const btVector3 d = rc.m_to - rc.m_from;
    const Vector3 from{rc.m_from.x(), rc.m_from.y(), rc.m_from.z()}, dir{d.x(), d.y(), d.z()};
    if (rc.m_flags & btTriangleRaycastCallback::kF_FilterBackfaces) {
        // Front faces only: Bullet's own test per triangle.
        struct Feeder final : PreparedMeshShape::CellVisitor {
            const GridMeshShape* shape;
            btTriangleRaycastCallback* rc;
            float Visit(uint32_t begin, uint32_t end) override {
                const PreparedMeshShape& p = *shape->prepared_;
                Vector3 c[3];
                btVector3 v[3];
                for (uint32_t i = begin; i < end; ++i) {
                    const uint32_t slot = p.cellTris_[i];
                    if (!shape->Visit(slot)) continue;
                    p.Corners(p.triangles_[slot], c);
                    for (int k = 0; k < 3; ++k)
                        v[k].setValue(c[k].x, c[k].y, c[k].z);
                    rc->processTriangle(v, 0, static_cast<int>(p.triangles_[slot]));
                }
                // The callback lowers this fraction as it accepts hits, which tells the walk how
                // far along the ray cells still matter.
                return rc->m_hitFraction;
            }
        } feeder;
        feeder.shape = this;
        feeder.rc = &rc;
        const float start[3] = {from.x, from.y, from.z}, delta[3] = {dir.x, dir.y, dir.z};
        NextStamp();
        p.WalkSegment(start, delta, feeder);
        return;
    }
    // Both faces (what every query of ours asks): the grid's own nearest-triangle test, one hit
    // reported. Bullet's per-triangle callback costs about twice the whole walk.
    btScalar fraction;
    btVector3 normal;
    int triangle;
    // The current fraction caps the search: with a hit already at 0.4, a triangle at 0.6 is not
    // reported. The value reportHit returns becomes the new cap.
    if (NearestOnSegment(rc.m_from, d, rc.m_hitFraction, fraction, normal, triangle))
        rc.m_hitFraction = rc.reportHit(normal, fraction, 0, triangle);
}

// Leaves the visit stamps alone, so it needs no NextStamp. The fraction is measured along the
// unnormalised `d`: from y = 10 with d.y = -20, ground at y = 0 gives 0.5. On a miss the outputs
// stay unwritten.
bool GridMeshShape::NearestOnSegment(const btVector3& from, const btVector3& d, btScalar maxFraction,
                                     btScalar& fraction, btVector3& normal, int& triangle) const {
    const PreparedMeshShape& p = *prepared_;
    const Vector3 dir{d.x(), d.y(), d.z()};
    float f;
    uint32_t slot;
    if (!p.NearestOnSegment({from.x(), from.y(), from.z()}, dir, maxFraction, f, slot)) return false;
    const Vector3 n = p.FacingNormal(slot, dir);
    fraction = f;
    normal.setValue(n.x, n.y, n.z);
    triangle = static_cast<int>(p.triangles_[slot]);
    return true;
}

}  // namespace loam::internal
