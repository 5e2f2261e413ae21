#include "engine/physics/PreparedMeshShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace loam {

namespace {
// Cells per axis at most (a cell's range along an axis is stored in a byte).
constexpr int kMaxCellsPerAxis = 128;
constexpr float kMinExtent = 1e-3f;
constexpr double kCellsPerTriangle = 1.0;  // grid cells per triangle (rays favour small cells)
// floor(x) clamped to [0, n - 1]. Clamping in float first keeps the conversion defined, and for
// x >= 0 truncation is floor (std::floor is a library call on baseline x86-64, and the build
// calls this six times per triangle).
int CellIndex(float x, int n) {
    x = std::clamp(x, 0.0f, static_cast<float>(n - 1));
    return static_cast<int>(x);
}
}  // namespace

PreparedMeshShape::PreparedMeshShape(std::shared_ptr<const TriangleMesh> mesh, Vector3 scale)
    : mesh_(mesh ? std::move(mesh) : std::make_shared<const TriangleMesh>()), scale_(scale) {
    const auto& verts = mesh_->vertices;
    const auto& idx = mesh_->indices;
    const float sx = scale.x, sy = scale.y, sz = scale.z;

    // Bounds of the vertices.
    float mn[3] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                   std::numeric_limits<float>::max()};
    float mx[3] = {-mn[0], -mn[1], -mn[2]};
    for (const Vector3& v : verts) {
        const float p[3] = {v.x * sx, v.y * sy, v.z * sz};
        for (int a = 0; a < 3; ++a) {
            mn[a] = std::min(mn[a], p[a]);
            mx[a] = std::max(mx[a], p[a]);
        }
    }
    if (verts.empty()) mn[0] = mn[1] = mn[2] = mx[0] = mx[1] = mx[2] = 0;
    const size_t source = idx.size() / 3;

    // Grid resolution: about one cell per triangle; an axis thinner than a cell gets one cell and
    // the others share the count.
    float ext[3];
    for (int a = 0; a < 3; ++a)
        ext[a] = std::max(mx[a] - mn[a], kMinExtent);
    bool active[3] = {true, true, true};
    float size = 1;
    for (int pass = 0; pass < 3; ++pass) {
        double volume = 1;
        int dims = 0;
        for (int a = 0; a < 3; ++a)
            if (active[a]) {
                volume *= ext[a];
                ++dims;
            }
        if (dims == 0) break;
        size = static_cast<float>(std::pow(
            volume / (kCellsPerTriangle * static_cast<double>(std::max<size_t>(source, 1))), 1.0 / dims));
        bool changed = false;
        for (int a = 0; a < 3; ++a)
            if (active[a] && ext[a] < size) {
                active[a] = false;
                changed = true;
            }
        if (!changed) break;
    }
    for (int a = 0; a < 3; ++a) {
        n_[a] = active[a] ? std::clamp(static_cast<int>(std::ceil(ext[a] / size)), 1, kMaxCellsPerAxis) : 1;
        cell_[a] = ext[a] / static_cast<float>(n_[a]);
        invCell_[a] = static_cast<float>(n_[a]) / ext[a];
        min_[a] = mn[a];
        max_[a] = mx[a];
    }

    // One pass over the triangles: skip bad and degenerate ones, note each one's cell range
    // (cells per axis fit a byte) and count the cells' entries; then fill the cells.
    const size_t cells = cellCount();
    cellStart_.assign(cells + 1, 0);
    triangles_.reserve(source);
    thread_local std::vector<uint8_t> ranges;  // scratch of the build, per thread
    ranges.resize(source * 6);
    uint8_t* range = ranges.data();
    const int nx = n_[0], ny = n_[1];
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
            lo[a] = CellIndex(tmin * invCell_[a], n_[a]);
            hi[a] = CellIndex(tmax * invCell_[a], n_[a]);
            range[2 * a] = static_cast<uint8_t>(lo[a]);
            range[2 * a + 1] = static_cast<uint8_t>(hi[a]);
        }
        range += 6;
        for (int z = lo[2]; z <= hi[2]; ++z)
            for (int y = lo[1]; y <= hi[1]; ++y) {
                uint32_t* row = &cellStart_[static_cast<size_t>((z * ny + y) * nx) + 1];
                for (int x = lo[0]; x <= hi[0]; ++x)
                    ++row[x];
            }
        triangles_.push_back(static_cast<uint32_t>(t));
    }
    const size_t count = triangles_.size();
    if (count == 0)
        for (int a = 0; a < 3; ++a)
            min_[a] = max_[a] = 0;
    for (size_t c = 0; c < cells; ++c)
        cellStart_[c + 1] += cellStart_[c];
    cellTris_.resize(cellStart_[cells]);
    // cellStart_[c] serves as the fill cursor of cell c, then is shifted back into place.
    for (size_t slot = 0; slot < count; ++slot) {
        const uint8_t* r = &ranges[slot * 6];
        for (int z = r[4]; z <= r[5]; ++z)
            for (int y = r[2]; y <= r[3]; ++y) {
                uint32_t* row = &cellStart_[static_cast<size_t>((z * ny + y) * nx)];
                for (int x = r[0]; x <= r[1]; ++x)
                    cellTris_[row[x]++] = static_cast<uint32_t>(slot);
            }
    }
    for (size_t c = cells; c > 0; --c)
        cellStart_[c] = cellStart_[c - 1];
    cellStart_[0] = 0;
}

void PreparedMeshShape::Corners(uint32_t t, Vector3 v[3]) const {
    const uint32_t* idx = &mesh_->indices[static_cast<size_t>(t) * 3];
    const Vector3* verts = mesh_->vertices.data();
    for (int k = 0; k < 3; ++k)
        v[k] = Vector3::Scale(verts[idx[k]], scale_);
}

void PreparedMeshShape::CellRange(const float mn[3], const float mx[3], int lo[3], int hi[3]) const {
    for (int a = 0; a < 3; ++a) {
        lo[a] = CellIndex((mn[a] - min_[a]) * invCell_[a], n_[a]);
        hi[a] = CellIndex((mx[a] - min_[a]) * invCell_[a], n_[a]);
    }
}

void PreparedMeshShape::WalkSegment(const float from[3], const float d[3], CellVisitor& visitor) const {
    if (triangles_.empty()) return;
    constexpr float kInf = std::numeric_limits<float>::infinity();

    // Clip the segment (fractions 0..1) to the grid's bounds.
    float t0 = 0, t1 = 1;
    for (int a = 0; a < 3; ++a) {
        if (std::fabs(d[a]) < 1e-12f) {
            if (from[a] < min_[a] || from[a] > max_[a]) return;
            continue;
        }
        float ta = (min_[a] - from[a]) / d[a];
        float tb = (max_[a] - from[a]) / d[a];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return;
    }

    // Walk the cells the segment crosses, nearest first (Amanatides and Woo).
    int cell[3], step[3];
    float tMax[3], tDelta[3];
    for (int a = 0; a < 3; ++a) {
        cell[a] = CellIndex((from[a] + d[a] * t0 - min_[a]) * invCell_[a], n_[a]);
        if (d[a] > 0) {
            step[a] = 1;
            tDelta[a] = cell_[a] / d[a];
            tMax[a] = (min_[a] + static_cast<float>(cell[a] + 1) * cell_[a] - from[a]) / d[a];
        } else if (d[a] < 0) {
            step[a] = -1;
            tDelta[a] = -cell_[a] / d[a];
            tMax[a] = (min_[a] + static_cast<float>(cell[a]) * cell_[a] - from[a]) / d[a];
        } else {
            step[a] = 0;
            tDelta[a] = kInf;
            tMax[a] = kInf;
        }
    }
    for (;;) {
        const size_t c = static_cast<size_t>(CellOf(cell[0], cell[1], cell[2]));
        const float best = visitor.Visit(cellStart_[c], cellStart_[c + 1]);
        const int axis = tMax[0] < tMax[1] ? (tMax[0] < tMax[2] ? 0 : 2) : (tMax[1] < tMax[2] ? 1 : 2);
        const float exit = tMax[axis];
        // Every triangle in a later cell lies beyond `exit` or was met already.
        if (best <= exit || exit > t1) return;
        cell[axis] += step[axis];
        if (cell[axis] < 0 || cell[axis] >= n_[axis]) return;
        tMax[axis] += tDelta[axis];
    }
}

bool PreparedMeshShape::NearestOnSegment(Vector3 origin, Vector3 d, float maxFraction, float& fraction,
                                         uint32_t& slot) const {
    struct Tester final : CellVisitor {
        const PreparedMeshShape* shape;
        Vector3 o, d;  // the segment: o + f * d
        float best;    // above maxFraction: none yet
        float limit;
        float toWalk;  // from fractions of d to fractions of the walked segment d * limit
        uint32_t slot = 0;
        float Visit(uint32_t begin, uint32_t end) override {
            // Moller-Trumbore, both faces. A triangle in several cells may be tested again; the
            // result is the same.
            for (uint32_t i = begin; i < end; ++i) {
                const uint32_t s = shape->cellTris_[i];
                Vector3 v[3];
                shape->Corners(shape->triangles_[s], v);
                const Vector3 e1 = v[1] - v[0], e2 = v[2] - v[0];
                const Vector3 pv = Vector3::Cross(d, e2);
                const float det = Vector3::Dot(e1, pv);
                if (std::fabs(det) < 1e-20f) continue;
                const float inv = 1.0f / det;
                const Vector3 tv = o - v[0];
                const float u = Vector3::Dot(tv, pv) * inv;
                if (u < 0 || u > 1) continue;
                const Vector3 qv = Vector3::Cross(tv, e1);
                const float w = Vector3::Dot(d, qv) * inv;
                if (w < 0 || u + w > 1) continue;
                const float f = Vector3::Dot(e2, qv) * inv;
                if (f < 0 || f > limit || f >= best) continue;
                best = f;
                slot = s;
            }
            return best * toWalk;
        }
    } tester;
    tester.shape = this;
    tester.o = origin;
    tester.d = d;
    tester.limit = maxFraction;
    tester.best = maxFraction > 0 ? 2 * maxFraction : 2;  // beyond every cell the walk visits
    const float from[3] = {origin.x, origin.y, origin.z};
    // The walk measures fractions of its own (shortened) segment.
    const float dd[3] = {d.x * maxFraction, d.y * maxFraction, d.z * maxFraction};
    tester.toWalk = maxFraction > 0 ? 1.0f / maxFraction : 1.0f;
    WalkSegment(from, dd, tester);
    if (!(tester.best <= maxFraction)) return false;
    fraction = tester.best;
    slot = tester.slot;
    return true;
}

Vector3 PreparedMeshShape::FacingNormal(uint32_t slot, Vector3 direction) const {
    Vector3 v[3];
    Corners(triangles_[slot], v);
    Vector3 n = Vector3::Cross(v[1] - v[0], v[2] - v[0]).normalized();
    if (Vector3::Dot(n, direction) > 0) n = -n;
    return n;
}

bool PreparedMeshShape::Raycast(Vector3 origin, Vector3 direction, float maxDistance, MeshRayHit& hit) const {
    if (!(maxDistance > 0)) return false;
    float fraction;
    uint32_t slot;
    if (!NearestOnSegment(origin, direction * maxDistance, 1.0f, fraction, slot)) return false;
    hit.distance = fraction * maxDistance;
    hit.normal = FacingNormal(slot, direction);
    hit.triangleIndex = triangles_[slot];
    return true;
}

}  // namespace loam
