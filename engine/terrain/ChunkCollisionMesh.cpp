/*
 * Sorts a chunk's triangles into a cubic grid of bricks and casts rays against them. Build copies
 * the mesh and fills two arrays: triangles_ holds the triangle numbers brick after brick, and
 * brickStart_ tells where each brick's run begins. Raycast has WalkRay name the bricks to look at
 * and lets TestBrick search each run, with the nearest distance so far shared between them. Build
 * has to run before the queries, which read its arrays.
 */
#include "engine/terrain/ChunkCollisionMesh.h"

#include <algorithm>
#include <cmath>

namespace loam::terrain {
namespace {

constexpr int kB = ChunkCollisionMesh::kBricks;
constexpr float kInvBrick = 1.0f / ChunkCollisionMesh::kBrickSize;

// Truncation is the floor here: everything below the grid's origin clamps to brick 0 anyway.
int BrickOf(float v) {
    const float f = (v - ChunkCollisionMesh::kGridOrigin) * kInvBrick;
    // The upper clamp puts a vertex on or beyond the far face into the last brick.
    return f <= 0 ? 0 : std::min(static_cast<int>(f), kB - 1);
}

}  // namespace

// A counting sort in two passes: count the entries per brick, turn the counts into starts, then
// place the triangles. The scratch vectors are thread_local, so repeated builds on a thread reuse
// their memory.
void ChunkCollisionMesh::Build(const ChunkMesh& mesh) {
    positions_.resize(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i)
        positions_[i] = mesh.vertices[i].position;
    indices_ = mesh.indices;
    const size_t triCount = indices_.size() / 3;
    brickStart_.assign(kB * kB * kB + 1, 0);

    // Each triangle goes to every brick its vertices' bricks span (almost always one).
    thread_local std::vector<uint8_t> vertexBrick;     // x, y, z brick of each vertex
    thread_local std::vector<uint32_t> triangleBrick;  // the one brick, or kSpans
    constexpr uint32_t kSpans = 0xFFFFFFFFu;
    vertexBrick.resize(positions_.size() * 3);
    for (size_t i = 0; i < positions_.size(); ++i) {
        // Brick coordinates are stored in a byte, so kBricks must not exceed 256.
        vertexBrick[3 * i] = static_cast<uint8_t>(BrickOf(positions_[i].x));
        vertexBrick[3 * i + 1] = static_cast<uint8_t>(BrickOf(positions_[i].y));
        vertexBrick[3 * i + 2] = static_cast<uint8_t>(BrickOf(positions_[i].z));
    }
    triangleBrick.resize(triCount);
    firstBrick_.resize(triCount);
    // Starting from a real vertex keeps the origin out of the bounds; an empty mesh gets a default
    // Vector3 for both corners.
    boundsMin_ = boundsMax_ = positions_.empty() ? Vector3{} : positions_[0];
    for (const Vector3& p : positions_) {
        boundsMin_ = Vector3::Min(boundsMin_, p);
        boundsMax_ = Vector3::Max(boundsMax_, p);
    }
    // Visits the box of bricks between the lowest and highest vertex brick on each axis. Vertices
    // in x bricks 1 and 2 with equal y and z give two bricks. The box can include bricks that the
    // triangle itself does not cross.
    auto spanned = [&](size_t t, auto&& fn) {
        const uint8_t* a = &vertexBrick[3 * indices_[3 * t]];
        const uint8_t* b = &vertexBrick[3 * indices_[3 * t + 1]];
        const uint8_t* c = &vertexBrick[3 * indices_[3 * t + 2]];
        int lo[3], hi[3];
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(a[k], std::min(b[k], c[k]));
            hi[k] = std::max(a[k], std::max(b[k], c[k]));
        }
        for (int z = lo[2]; z <= hi[2]; ++z)
            for (int y = lo[1]; y <= hi[1]; ++y)
                for (int x = lo[0]; x <= hi[0]; ++x)
                    fn(x + kB * (y + kB * z));
    };
    for (size_t t = 0; t < triCount; ++t) {
        const uint8_t* a = &vertexBrick[3 * indices_[3 * t]];
        const uint8_t* b = &vertexBrick[3 * indices_[3 * t + 1]];
        const uint8_t* c = &vertexBrick[3 * indices_[3 * t + 2]];
        // Packs the low corner of the triangle's brick box, one byte per axis: x 2, y 1, z 3 gives
        // 0x030102.
        firstBrick_[t] = static_cast<uint32_t>(std::min(a[0], std::min(b[0], c[0]))) |
                         static_cast<uint32_t>(std::min(a[1], std::min(b[1], c[1]))) << 8 |
                         static_cast<uint32_t>(std::min(a[2], std::min(b[2], c[2]))) << 16;
        if (a[0] == b[0] && a[0] == c[0] && a[1] == b[1] && a[1] == c[1] && a[2] == b[2] && a[2] == c[2]) {
            const uint32_t brick = static_cast<uint32_t>(a[0] + kB * (a[1] + kB * a[2]));
            triangleBrick[t] = brick;
            ++brickStart_[brick + 1];
        } else {
            triangleBrick[t] = kSpans;
            spanned(t, [&](int brick) { ++brickStart_[brick + 1]; });
        }
    }
    // Counts were stored one slot late, so the running sum yields starts: counts 2, 0, 3 are held
    // as 0, 2, 0, 3 and become 0, 2, 2, 5. Brick 1 is empty because its start equals the next one.
    for (int brick = 0; brick < kB * kB * kB; ++brick)
        brickStart_[brick + 1] += brickStart_[brick];
    triangles_.resize(brickStart_.back());
    thread_local std::vector<uint32_t> fill;
    // Write cursors, copied so that brickStart_ keeps the starts.
    fill.assign(brickStart_.begin(), brickStart_.end() - 1);
    for (size_t t = 0; t < triCount; ++t) {
        if (triangleBrick[t] != kSpans)
            triangles_[fill[triangleBrick[t]]++] = static_cast<uint32_t>(t);
        else
            spanned(t, [&](int brick) { triangles_[fill[brick]++] = static_cast<uint32_t>(t); });
    }
}

bool ChunkCollisionMesh::BrickRange(Vector3 lo, Vector3 hi, int b0[3], int b1[3]) const {
    if (indices_.empty()) return false;
    const float extent = kGridOrigin + kB * kBrickSize;
    // Tested before BrickOf, which would clamp a box wholly outside the grid into a border brick.
    // The output ranges are inclusive and are written only when the result is true.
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
        // Near zero the ray runs parallel to the triangle or the triangle has no area; skipping it
        // avoids the division below.
        if (std::fabs(det) < 1e-12f) continue;
        const float inv = 1.0f / det;
        const Vector3 tv = o - p0;
        const float u = Vector3::Dot(tv, pv) * inv;
        if (u < 0 || u > 1) continue;
        const Vector3 qv = Vector3::Cross(tv, e1);
        const float v = Vector3::Dot(d, qv) * inv;
        if (v < 0 || u + v > 1) continue;
        const float dist = Vector3::Dot(e2, qv) * inv;
        // Distances are in lengths of d. Equal distances keep the earlier hit, so meeting a
        // triangle again in another brick changes nothing.
        if (dist < 0 || dist >= best) continue;
        best = dist;
        // The direction follows the triangle's winding and is not turned towards the ray.
        normal = Vector3::Cross(e1, e2).normalized();
        hit = true;
    }
    return hit;
}

// A hit must be nearer than maxDistance. On a miss, distance and normal keep the caller's values.
bool ChunkCollisionMesh::Raycast(Vector3 o, Vector3 d, float maxDistance, float& distance,
                                 Vector3& normal) const {
    float best = maxDistance;
    bool hit = false;
    WalkRay(o, d, maxDistance, [&](int brick) {
        // TestBrick stands left of the || so that it still runs after an earlier hit, as this
        // brick may hold a nearer one.
        hit = TestBrick(brick, o, d, best, normal) || hit;
        return best;
    });
    if (hit) distance = best;
    return hit;
}

int ChunkCollisionMesh::BrickIndexOf(float v) {
    return BrickOf(v);
}

}  // namespace loam::terrain
