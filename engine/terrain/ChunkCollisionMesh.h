#pragma once
// The collision form of one chunk's surface: its triangles, bucketed into 1 m bricks so that a
// ray or a box visits only the triangles near it. Building it is one counting pass over the
// triangles (tens of microseconds for a chunk), where a general bounding-volume tree costs
// milliseconds; the grid fits because the surface's triangles are all about one voxel in size.
//
// Coordinates are the chunk's own frame, as in ChunkMesh. Immutable once built; may be built on
// a worker thread and read from any thread.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/terrain/ChunkMesh.h"

namespace loam::terrain {

class ChunkCollisionMesh {
public:
    void Build(const ChunkMesh& mesh);

    bool Empty() const { return indices_.empty(); }
    const std::vector<Vector3>& Positions() const { return positions_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    size_t TriangleCount() const { return indices_.size() / 3; }

    // Nearest hit of the segment origin + dir * t, 0 <= t <= maxDistance (dir of unit length).
    // Both faces of a triangle are hit. Returns the distance and the triangle's normal.
    bool Raycast(Vector3 origin, Vector3 dir, float maxDistance, float& distance, Vector3& normal) const;

    // Calls fn(index, a, b, c) once for every triangle in the bricks that the box [lo, hi]
    // overlaps (a superset of the triangles that touch the box).
    template <typename Fn>
    void ForEachTriangleNear(Vector3 lo, Vector3 hi, Fn&& fn) const {
        int b0[3], b1[3];
        if (!BrickRange(lo, hi, b0, b1)) return;
        for (int z = b0[2]; z <= b1[2]; ++z)
            for (int y = b0[1]; y <= b1[1]; ++y)
                for (int x = b0[0]; x <= b1[0]; ++x) {
                    const int b = x + kBricks * (y + kBricks * z);
                    for (uint32_t k = brickStart_[b]; k < brickStart_[b + 1]; ++k) {
                        const uint32_t tri = triangles_[k];
                        // A triangle in several bricks is reported from the first of them that
                        // the box covers.
                        const uint32_t first = firstBrick_[tri];
                        if (std::max<int>(first & 0xFF, b0[0]) != x ||
                            std::max<int>((first >> 8) & 0xFF, b0[1]) != y ||
                            std::max<int>(first >> 16, b0[2]) != z)
                            continue;
                        const uint32_t t = tri * 3;
                        fn(tri, positions_[indices_[t]], positions_[indices_[t + 1]],
                           positions_[indices_[t + 2]]);
                    }
                }
    }
    // Walks the bricks along the segment origin + dir * t, 0 <= t <= maxDistance, nearest first
    // (3D DDA). visit(brick) returns the distance of the nearest hit found so far (or more than
    // maxDistance); the walk stops once the next brick begins beyond it.
    template <typename Visit>
    void WalkRay(Vector3 o, Vector3 d, float maxDistance, Visit&& visit) const {
        if (indices_.empty()) return;
        const float lo = kGridOrigin, hi = kGridOrigin + kBricks * kBrickSize;
        float t0 = 0, t1 = maxDistance;
        for (int a = 0; a < 3; ++a) {
            if (d[a] > -1e-12f && d[a] < 1e-12f) {
                if (o[a] < lo || o[a] > hi) return;
                continue;
            }
            float ta = (lo - o[a]) / d[a], tb = (hi - o[a]) / d[a];
            if (ta > tb) std::swap(ta, tb);
            t0 = std::max(t0, ta);
            t1 = std::min(t1, tb);
            if (t0 > t1) return;
        }
        const Vector3 start = o + d * t0;
        int cell[3], step[3];
        float next[3], delta[3];
        for (int a = 0; a < 3; ++a) {
            cell[a] = BrickIndexOf(start[a]);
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
        for (;;) {
            const float best = visit(cell[0] + kBricks * (cell[1] + kBricks * cell[2]));
            const int axis = next[0] < next[1] ? (next[0] < next[2] ? 0 : 2) : (next[1] < next[2] ? 1 : 2);
            const float exit = next[axis];
            if (best <= exit || exit > t1) return;  // nothing in later bricks can be nearer
            cell[axis] += step[axis];
            if (cell[axis] < 0 || cell[axis] >= kBricks) return;
            next[axis] += delta[axis];
        }
    }
    // The triangles listed in one brick (indices into Indices() / 3).
    const uint32_t* BrickBegin(int brick) const { return triangles_.data() + brickStart_[brick]; }
    const uint32_t* BrickEnd(int brick) const { return triangles_.data() + brickStart_[brick + 1]; }
    static int BrickIndexOf(float v);

    // Bounds of all positions (empty mesh: zero box).
    Vector3 BoundsMin() const { return boundsMin_; }
    Vector3 BoundsMax() const { return boundsMax_; }

    static constexpr float kBrickSize = 1.0f;
    static constexpr int kBricks = 17;           // per axis: 17 m from kGridOrigin
    static constexpr float kGridOrigin = -0.5f;  // the mesh reaches half a voxel below the chunk

private:
    bool BrickRange(Vector3 lo, Vector3 hi, int b0[3], int b1[3]) const;
    bool TestBrick(int b, Vector3 origin, Vector3 dir, float& best, Vector3& normal) const;

    std::vector<Vector3> positions_;
    std::vector<uint32_t> indices_;
    std::vector<uint32_t> brickStart_;  // kBricks^3 + 1 offsets into triangles_
    std::vector<uint32_t> triangles_;
    std::vector<uint32_t> firstBrick_;  // per triangle: lowest brick x | y << 8 | z << 16
    Vector3 boundsMin_, boundsMax_;
};

}  // namespace loam::terrain
