#pragma once
// The collision form of one chunk's surface: its triangles, bucketed into 1 m bricks so that a
// ray or a box visits only the triangles near it. Building it is one counting pass over the
// triangles (tens of microseconds for a chunk), where a general bounding-volume tree costs
// milliseconds; the grid fits because the surface's triangles are all about one voxel in size.
//
// Coordinates are the chunk's own frame, as in ChunkMesh. Immutable once built; may be built on
// a worker thread and read from any thread.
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

    // Calls fn(a, b, c) for every triangle whose brick overlaps the box [lo, hi] (a triangle may
    // come more than once).
    template <typename Fn>
    void ForEachTriangleNear(Vector3 lo, Vector3 hi, Fn&& fn) const {
        int b0[3], b1[3];
        if (!BrickRange(lo, hi, b0, b1)) return;
        for (int z = b0[2]; z <= b1[2]; ++z)
            for (int y = b0[1]; y <= b1[1]; ++y)
                for (int x = b0[0]; x <= b1[0]; ++x) {
                    const int b = x + kBricks * (y + kBricks * z);
                    for (uint32_t k = brickStart_[b]; k < brickStart_[b + 1]; ++k) {
                        const uint32_t t = triangles_[k] * 3;
                        fn(positions_[indices_[t]], positions_[indices_[t + 1]], positions_[indices_[t + 2]]);
                    }
                }
    }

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
};

}  // namespace loam::terrain
