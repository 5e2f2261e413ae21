#include "engine/physics/internal/GridMeshShape.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace loam::internal {

namespace {
// Cells per axis at most; the grid aims at about one cell per triangle.
constexpr int kMaxCellsPerAxis = 128;
constexpr btScalar kMinExtent = btScalar(1e-3);
}  // namespace

GridMeshShape::GridMeshShape(std::shared_ptr<const TriangleMesh> mesh, const btVector3& scale)
    : mesh_(std::move(mesh)) {
    // Bullet treats CUSTOM_CONCAVE_SHAPE_TYPE as its signed-distance-field shape; this type is an
    // otherwise unused concave one, so every path takes the generic processAllTriangles route.
    m_shapeType = FAST_CONCAVE_MESH_PROXYTYPE;
    const auto& verts = mesh_->vertices;
    const auto& idx = mesh_->indices;
    triangles_.reserve(idx.size() / 3);
    min_.setValue(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    max_ = -min_;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        if (idx[i] >= verts.size() || idx[i + 1] >= verts.size() || idx[i + 2] >= verts.size()) continue;
        Triangle t;
        for (int k = 0; k < 3; ++k) {
            const Vector3& v = verts[idx[i + static_cast<size_t>(k)]];
            t.v[k] = btVector3(v.x, v.y, v.z) * scale;
        }
        if ((t.v[1] - t.v[0]).cross(t.v[2] - t.v[0]).length2() <= btScalar(1e-12)) continue;
        t.index = static_cast<int>(i / 3);
        for (const btVector3& v : t.v) {
            min_.setMin(v);
            max_.setMax(v);
        }
        triangles_.push_back(t);
    }
    const size_t n = triangles_.size();
    if (n == 0) {
        min_.setZero();
        max_.setZero();
    }

    // Grid resolution: about n cells; an axis thinner than a cell gets one cell and the others
    // share the count.
    btVector3 ext = max_ - min_;
    for (int a = 0; a < 3; ++a)
        ext[a] = std::max(ext[a], kMinExtent);
    bool active[3] = {true, true, true};
    btScalar size = 1;
    for (int pass = 0; pass < 3; ++pass) {
        double volume = 1;
        int dims = 0;
        for (int a = 0; a < 3; ++a)
            if (active[a]) {
                volume *= ext[a];
                ++dims;
            }
        if (dims == 0) break;
        size = static_cast<btScalar>(std::pow(volume / static_cast<double>(std::max<size_t>(n, 1)), 1.0 / dims));
        bool changed = false;
        for (int a = 0; a < 3; ++a)
            if (active[a] && ext[a] < size) {
                active[a] = false;
                changed = true;
            }
        if (!changed) break;
    }
    int counts[3];
    for (int a = 0; a < 3; ++a) {
        counts[a] = active[a] ? std::clamp(static_cast<int>(std::ceil(ext[a] / size)), 1, kMaxCellsPerAxis) : 1;
        cell_[a] = ext[a] / static_cast<btScalar>(counts[a]);
        invCell_[a] = static_cast<btScalar>(counts[a]) / ext[a];
    }
    nx_ = counts[0];
    ny_ = counts[1];
    nz_ = counts[2];

    // Bucket the triangles by the cells their bounds overlap (counting pass, then filling pass).
    const size_t cells = static_cast<size_t>(cellCount());
    cellStart_.assign(cells + 1, 0);
    std::vector<int> ranges(n * 6);
    for (size_t t = 0; t < n; ++t) {
        const Triangle& tri = triangles_[t];
        btVector3 mn = tri.v[0], mx = tri.v[0];
        mn.setMin(tri.v[1]);
        mn.setMin(tri.v[2]);
        mx.setMax(tri.v[1]);
        mx.setMax(tri.v[2]);
        int* r = &ranges[t * 6];
        CellRange(mn, mx, r, r + 3);
        for (int z = r[2]; z <= r[5]; ++z)
            for (int y = r[1]; y <= r[4]; ++y)
                for (int x = r[0]; x <= r[3]; ++x)
                    ++cellStart_[static_cast<size_t>(CellOf(x, y, z)) + 1];
    }
    for (size_t c = 0; c < cells; ++c)
        cellStart_[c + 1] += cellStart_[c];
    cellTris_.resize(cellStart_[cells]);
    std::vector<uint32_t> cursor(cellStart_.begin(), cellStart_.end() - 1);
    for (size_t t = 0; t < n; ++t) {
        const int* r = &ranges[t * 6];
        for (int z = r[2]; z <= r[5]; ++z)
            for (int y = r[1]; y <= r[4]; ++y)
                for (int x = r[0]; x <= r[3]; ++x)
                    cellTris_[cursor[static_cast<size_t>(CellOf(x, y, z))]++] = static_cast<uint32_t>(t);
    }
    visited_.assign(n, 0);
}

void GridMeshShape::CellRange(const btVector3& mn, const btVector3& mx, int lo[3], int hi[3]) const {
    const int n[3] = {nx_, ny_, nz_};
    for (int a = 0; a < 3; ++a) {
        lo[a] = std::clamp(static_cast<int>(std::floor((mn[a] - min_[a]) * invCell_[a])), 0, n[a] - 1);
        hi[a] = std::clamp(static_cast<int>(std::floor((mx[a] - min_[a]) * invCell_[a])), 0, n[a] - 1);
    }
}

void GridMeshShape::NextStamp() const {
    if (++stamp_ == 0) {  // wrapped: forget every earlier visit
        std::fill(visited_.begin(), visited_.end(), 0);
        stamp_ = 1;
    }
}

bool GridMeshShape::Visit(int triangle) const {
    uint32_t& v = visited_[static_cast<size_t>(triangle)];
    if (v == stamp_) return false;
    v = stamp_;
    return true;
}

void GridMeshShape::getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const {
    btTransformAabb(min_, max_, getMargin(), t, aabbMin, aabbMax);
}

void GridMeshShape::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                        const btVector3& aabbMax) const {
    if (triangles_.empty()) return;
    if (auto* rc = dynamic_cast<btTriangleRaycastCallback*>(callback)) {
        Raycast(*rc);
        return;
    }
    if (!TestAabbAgainstAabb2(aabbMin, aabbMax, min_, max_)) return;
    int lo[3], hi[3];
    CellRange(aabbMin, aabbMax, lo, hi);
    NextStamp();
    btVector3 v[3];
    for (int z = lo[2]; z <= hi[2]; ++z)
        for (int y = lo[1]; y <= hi[1]; ++y)
            for (int x = lo[0]; x <= hi[0]; ++x) {
                const size_t c = static_cast<size_t>(CellOf(x, y, z));
                for (uint32_t i = cellStart_[c]; i < cellStart_[c + 1]; ++i) {
                    const int t = static_cast<int>(cellTris_[i]);
                    if (!Visit(t)) continue;
                    const Triangle& tri = triangles_[static_cast<size_t>(t)];
                    if (!TestTriangleAgainstAabb2(tri.v, aabbMin, aabbMax)) continue;
                    v[0] = tri.v[0];
                    v[1] = tri.v[1];
                    v[2] = tri.v[2];
                    callback->processTriangle(v, 0, tri.index);
                }
            }
}

void GridMeshShape::Raycast(btTriangleRaycastCallback& rc) const {
    const btVector3 from = rc.m_from;
    const btVector3 d = rc.m_to - rc.m_from;
    constexpr btScalar kInf = std::numeric_limits<btScalar>::infinity();

    // Clip the segment (fractions 0..1) to the grid's bounds.
    btScalar t0 = 0, t1 = 1;
    for (int a = 0; a < 3; ++a) {
        if (std::fabs(d[a]) < btScalar(1e-12)) {
            if (from[a] < min_[a] || from[a] > max_[a]) return;
            continue;
        }
        btScalar ta = (min_[a] - from[a]) / d[a];
        btScalar tb = (max_[a] - from[a]) / d[a];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return;
    }

    // Walk the cells the segment crosses, nearest first (Amanatides and Woo).
    const int n[3] = {nx_, ny_, nz_};
    const btVector3 start = from + d * t0;
    int cell[3], step[3];
    btScalar tMax[3], tDelta[3];
    for (int a = 0; a < 3; ++a) {
        cell[a] = std::clamp(static_cast<int>(std::floor((start[a] - min_[a]) * invCell_[a])), 0, n[a] - 1);
        if (d[a] > 0) {
            step[a] = 1;
            tDelta[a] = cell_[a] / d[a];
            tMax[a] = (min_[a] + static_cast<btScalar>(cell[a] + 1) * cell_[a] - from[a]) / d[a];
        } else if (d[a] < 0) {
            step[a] = -1;
            tDelta[a] = -cell_[a] / d[a];
            tMax[a] = (min_[a] + static_cast<btScalar>(cell[a]) * cell_[a] - from[a]) / d[a];
        } else {
            step[a] = 0;
            tDelta[a] = kInf;
            tMax[a] = kInf;
        }
    }
    NextStamp();
    btVector3 v[3];
    for (;;) {
        const size_t c = static_cast<size_t>(CellOf(cell[0], cell[1], cell[2]));
        for (uint32_t i = cellStart_[c]; i < cellStart_[c + 1]; ++i) {
            const int t = static_cast<int>(cellTris_[i]);
            if (!Visit(t)) continue;
            const Triangle& tri = triangles_[static_cast<size_t>(t)];
            v[0] = tri.v[0];
            v[1] = tri.v[1];
            v[2] = tri.v[2];
            rc.processTriangle(v, 0, tri.index);
        }
        const int axis = tMax[0] < tMax[1] ? (tMax[0] < tMax[2] ? 0 : 2) : (tMax[1] < tMax[2] ? 1 : 2);
        const btScalar exit = tMax[axis];
        // Every triangle in a later cell lies beyond `exit` or was visited already.
        if (rc.m_hitFraction <= exit || exit > t1) return;
        cell[axis] += step[axis];
        if (cell[axis] < 0 || cell[axis] >= n[axis]) return;
        tMax[axis] += tDelta[axis];
    }
}

}  // namespace loam::internal
