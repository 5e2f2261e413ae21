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
constexpr btScalar kTriangleMargin = btScalar(0.02);
constexpr double kCellsPerTriangle = 1.0;  // grid cells per triangle (rays favour small cells)
// floor(x) clamped to [0, n - 1]. Clamping in float first keeps the conversion defined, and for
// x >= 0 truncation is floor (std::floor is a library call on baseline x86-64, and the builds
// call this a dozen times per triangle).
int CellIndex(btScalar x, int n) {
    x = std::clamp(x, btScalar(0), static_cast<btScalar>(n - 1));
    return static_cast<int>(x);
}
}  // namespace

GridMeshShape::GridMeshShape(std::shared_ptr<const TriangleMesh> mesh, const btVector3& scale)
    : mesh_(std::move(mesh)), scale_(scale) {
    // Bullet treats CUSTOM_CONCAVE_SHAPE_TYPE as its signed-distance-field shape; this type is an
    // otherwise unused concave one, so every path takes the generic processAllTriangles route.
    m_shapeType = FAST_CONCAVE_MESH_PROXYTYPE;
    // Bodies meet the triangles 2 cm out: with a margin Bullet's convex-triangle tests rarely
    // need their slow penetration solver, which makes steps with many resting bodies about a
    // quarter cheaper. Rays and overlap queries use the exact triangles.
    m_collisionMargin = kTriangleMargin;
    const auto& verts = mesh_->vertices;
    const auto& idx = mesh_->indices;
    const float sx = scale_.x(), sy = scale_.y(), sz = scale_.z();

    // Bounds of the vertices (plain floats: this runs at every terrain edit).
    float mn[3] = {BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT};
    float mx[3] = {-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT};
    for (const Vector3& v : verts) {
        const float p[3] = {v.x * sx, v.y * sy, v.z * sz};
        for (int a = 0; a < 3; ++a) {
            mn[a] = std::min(mn[a], p[a]);
            mx[a] = std::max(mx[a], p[a]);
        }
    }
    if (verts.empty()) mn[0] = mn[1] = mn[2] = mx[0] = mx[1] = mx[2] = 0;
    min_.setValue(mn[0], mn[1], mn[2]);
    max_.setValue(mx[0], mx[1], mx[2]);
    const size_t source = idx.size() / 3;

    // Grid resolution: about one cell per triangle; an axis thinner than a cell gets one cell and
    // the others share the count.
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
        size = static_cast<btScalar>(std::pow(
            volume / (kCellsPerTriangle * static_cast<double>(std::max<size_t>(source, 1))), 1.0 / dims));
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
        counts[a] =
            active[a] ? std::clamp(static_cast<int>(std::ceil(ext[a] / size)), 1, kMaxCellsPerAxis) : 1;
        cell_[a] = ext[a] / static_cast<btScalar>(counts[a]);
        invCell_[a] = static_cast<btScalar>(counts[a]) / ext[a];
    }
    nx_ = counts[0];
    ny_ = counts[1];
    nz_ = counts[2];

    // One pass over the triangles: skip bad and degenerate ones, note each one's cell range
    // (cells per axis fit a byte) and count the cells' entries; then fill the cells.
    const size_t cells = static_cast<size_t>(cellCount());
    cellStart_.assign(cells + 1, 0);
    triangles_.clear();
    triangles_.reserve(source);
    std::vector<uint8_t> ranges;
    ranges.reserve(source * 6);
    const float inv[3] = {invCell_.x(), invCell_.y(), invCell_.z()};
    const int n[3] = {nx_, ny_, nz_};
    const size_t vertexCount = verts.size();
    for (size_t t = 0; t < source; ++t) {
        const uint32_t* ti = &idx[t * 3];
        if (ti[0] >= vertexCount || ti[1] >= vertexCount || ti[2] >= vertexCount) continue;
        float c[3][3];
        for (int k = 0; k < 3; ++k) {
            const Vector3& v = verts[ti[k]];
            c[k][0] = v.x * sx;
            c[k][1] = v.y * sy;
            c[k][2] = v.z * sz;
        }
        const float e1[3] = {c[1][0] - c[0][0], c[1][1] - c[0][1], c[1][2] - c[0][2]};
        const float e2[3] = {c[2][0] - c[0][0], c[2][1] - c[0][1], c[2][2] - c[0][2]};
        const float nxv = e1[1] * e2[2] - e1[2] * e2[1], nyv = e1[2] * e2[0] - e1[0] * e2[2],
                    nzv = e1[0] * e2[1] - e1[1] * e2[0];
        if (nxv * nxv + nyv * nyv + nzv * nzv <= 1e-12f) continue;
        int lo[3], hi[3];
        for (int a = 0; a < 3; ++a) {
            const float tmin = std::min({c[0][a], c[1][a], c[2][a]}) - mn[a];
            const float tmax = std::max({c[0][a], c[1][a], c[2][a]}) - mn[a];
            lo[a] = CellIndex(tmin * inv[a], n[a]);
            hi[a] = CellIndex(tmax * inv[a], n[a]);
            ranges.push_back(static_cast<uint8_t>(lo[a]));
            ranges.push_back(static_cast<uint8_t>(hi[a]));
        }
        for (int z = lo[2]; z <= hi[2]; ++z)
            for (int y = lo[1]; y <= hi[1]; ++y) {
                const int row = CellOf(0, y, z);
                for (int x = lo[0]; x <= hi[0]; ++x)
                    ++cellStart_[static_cast<size_t>(row + x) + 1];
            }
        triangles_.push_back(static_cast<uint32_t>(t));
    }
    const size_t count = triangles_.size();
    if (count == 0) {
        min_.setZero();
        max_.setZero();
    }
    for (size_t c = 0; c < cells; ++c)
        cellStart_[c + 1] += cellStart_[c];
    cellTris_.resize(cellStart_[cells]);
    // cellStart_[c] serves as the fill cursor of cell c, then is shifted back into place.
    for (size_t slot = 0; slot < count; ++slot) {
        const uint8_t* r = &ranges[slot * 6];
        for (int z = r[4]; z <= r[5]; ++z)
            for (int y = r[2]; y <= r[3]; ++y) {
                const int row = CellOf(0, y, z);
                for (int x = r[0]; x <= r[1]; ++x)
                    cellTris_[cellStart_[static_cast<size_t>(row + x)]++] = static_cast<uint32_t>(slot);
            }
    }
    for (size_t c = cells; c > 0; --c)
        cellStart_[c] = cellStart_[c - 1];
    cellStart_[0] = 0;
    visited_.assign(count, 0);
}

void GridMeshShape::Corners(uint32_t t, btVector3 v[3]) const {
    const uint32_t* idx = &mesh_->indices[static_cast<size_t>(t) * 3];
    const Vector3* verts = mesh_->vertices.data();
    for (int k = 0; k < 3; ++k) {
        const Vector3& p = verts[idx[k]];
        v[k] = btVector3(p.x * scale_.x(), p.y * scale_.y(), p.z * scale_.z());
    }
}

void GridMeshShape::CellRange(const btVector3& mn, const btVector3& mx, int lo[3], int hi[3]) const {
    const int n[3] = {nx_, ny_, nz_};
    for (int a = 0; a < 3; ++a) {
        lo[a] = CellIndex((mn[a] - min_[a]) * invCell_[a], n[a]);
        hi[a] = CellIndex((mx[a] - min_[a]) * invCell_[a], n[a]);
    }
}

void GridMeshShape::NextStamp() const {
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
                    const uint32_t slot = cellTris_[i];
                    if (!Visit(slot)) continue;
                    Corners(triangles_[slot], v);
                    if (!TestTriangleAgainstAabb2(v, aabbMin, aabbMax)) continue;
                    callback->processTriangle(v, 0, static_cast<int>(triangles_[slot]));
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
        cell[a] = CellIndex((start[a] - min_[a]) * invCell_[a], n[a]);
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
            const uint32_t slot = cellTris_[i];
            if (!Visit(slot)) continue;
            Corners(triangles_[slot], v);
            rc.processTriangle(v, 0, static_cast<int>(triangles_[slot]));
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
