#include "engine/terrain/ChunkCollisionMesh.h"

#include <algorithm>
#include <cmath>

namespace loam::terrain {
namespace {

constexpr int kB = ChunkCollisionMesh::kBricks;
constexpr float kInvBrick = 1.0f / ChunkCollisionMesh::kBrickSize;

int BrickOf(float v) {
    return std::clamp(static_cast<int>(std::floor((v - ChunkCollisionMesh::kGridOrigin) * kInvBrick)), 0,
                      kB - 1);
}

}  // namespace

void ChunkCollisionMesh::Build(const ChunkMesh& mesh) {
    positions_.resize(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i)
        positions_[i] = mesh.vertices[i].position;
    indices_ = mesh.indices;
    const size_t triCount = indices_.size() / 3;
    brickStart_.assign(kB * kB * kB + 1, 0);

    // Each triangle goes to every brick its bounds touch (almost always one).
    auto forBricks = [&](size_t t, auto&& fn) {
        const Vector3 a = positions_[indices_[3 * t]], b = positions_[indices_[3 * t + 1]],
                      c = positions_[indices_[3 * t + 2]];
        const Vector3 lo = Vector3::Min(a, Vector3::Min(b, c)), hi = Vector3::Max(a, Vector3::Max(b, c));
        const int x0 = BrickOf(lo.x), x1 = BrickOf(hi.x), y0 = BrickOf(lo.y), y1 = BrickOf(hi.y),
                  z0 = BrickOf(lo.z), z1 = BrickOf(hi.z);
        for (int z = z0; z <= z1; ++z)
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x)
                    fn(x + kB * (y + kB * z));
    };
    for (size_t t = 0; t < triCount; ++t)
        forBricks(t, [&](int b) { ++brickStart_[b + 1]; });
    for (int b = 0; b < kB * kB * kB; ++b)
        brickStart_[b + 1] += brickStart_[b];
    triangles_.resize(brickStart_.back());
    std::vector<uint32_t> fill(brickStart_.begin(), brickStart_.end() - 1);
    for (size_t t = 0; t < triCount; ++t)
        forBricks(t, [&](int b) { triangles_[fill[b]++] = static_cast<uint32_t>(t); });
}

bool ChunkCollisionMesh::BrickRange(Vector3 lo, Vector3 hi, int b0[3], int b1[3]) const {
    if (indices_.empty()) return false;
    const float extent = kGridOrigin + kB * kBrickSize;
    if (hi.x < kGridOrigin || hi.y < kGridOrigin || hi.z < kGridOrigin || lo.x > extent || lo.y > extent ||
        lo.z > extent)
        return false;
    b0[0] = BrickOf(lo.x), b0[1] = BrickOf(lo.y), b0[2] = BrickOf(lo.z);
    b1[0] = BrickOf(hi.x), b1[1] = BrickOf(hi.y), b1[2] = BrickOf(hi.z);
    return true;
}

bool ChunkCollisionMesh::TestBrick(int b, Vector3 o, Vector3 d, float& best, Vector3& normal) const {
    bool hit = false;
    for (uint32_t k = brickStart_[b]; k < brickStart_[b + 1]; ++k) {
        const uint32_t t = triangles_[k] * 3;
        const Vector3 p0 = positions_[indices_[t]], p1 = positions_[indices_[t + 1]],
                      p2 = positions_[indices_[t + 2]];
        // Moller-Trumbore, both faces.
        const Vector3 e1 = p1 - p0, e2 = p2 - p0;
        const Vector3 pv = Vector3::Cross(d, e2);
        const float det = Vector3::Dot(e1, pv);
        if (std::fabs(det) < 1e-12f) continue;
        const float inv = 1.0f / det;
        const Vector3 tv = o - p0;
        const float u = Vector3::Dot(tv, pv) * inv;
        if (u < 0 || u > 1) continue;
        const Vector3 qv = Vector3::Cross(tv, e1);
        const float v = Vector3::Dot(d, qv) * inv;
        if (v < 0 || u + v > 1) continue;
        const float dist = Vector3::Dot(e2, qv) * inv;
        if (dist < 0 || dist >= best) continue;
        best = dist;
        normal = Vector3::Cross(e1, e2).normalized();
        hit = true;
    }
    return hit;
}

bool ChunkCollisionMesh::Raycast(Vector3 o, Vector3 d, float maxDistance, float& distance,
                                 Vector3& normal) const {
    if (indices_.empty()) return false;
    // Clip the segment to the grid's box.
    const float lo = kGridOrigin, hi = kGridOrigin + kB * kBrickSize;
    float t0 = 0, t1 = maxDistance;
    for (int a = 0; a < 3; ++a) {
        if (std::fabs(d[a]) < 1e-12f) {
            if (o[a] < lo || o[a] > hi) return false;
            continue;
        }
        float ta = (lo - o[a]) / d[a], tb = (hi - o[a]) / d[a];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    // Walk the bricks along the ray (3D DDA), nearest first.
    const Vector3 start = o + d * t0;
    int cell[3], step[3];
    float next[3], delta[3];
    for (int a = 0; a < 3; ++a) {
        cell[a] = BrickOf(start[a]);
        if (d[a] > 0) {
            step[a] = 1;
            next[a] = (kGridOrigin + (cell[a] + 1) * kBrickSize - o[a]) / d[a];
            delta[a] = kBrickSize / d[a];
        } else if (d[a] < 0) {
            step[a] = -1;
            next[a] = (kGridOrigin + cell[a] * kBrickSize - o[a]) / d[a];
            delta[a] = -kBrickSize / d[a];
        } else {
            step[a] = 0;
            next[a] = 1e30f;
            delta[a] = 1e30f;
        }
    }
    float best = maxDistance;
    bool hit = false;
    for (;;) {
        const int b = cell[0] + kB * (cell[1] + kB * cell[2]);
        hit = TestBrick(b, o, d, best, normal) || hit;
        const int axis = next[0] < next[1] ? (next[0] < next[2] ? 0 : 2) : (next[1] < next[2] ? 1 : 2);
        const float exit = next[axis];
        if (hit && best <= exit) break;  // nothing in later bricks can be nearer
        if (exit > t1) break;
        cell[axis] += step[axis];
        if (cell[axis] < 0 || cell[axis] >= kB) break;
        next[axis] += delta[axis];
    }
    if (hit) distance = best;
    return hit;
}

}  // namespace loam::terrain
