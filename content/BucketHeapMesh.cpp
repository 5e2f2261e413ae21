/*
 * Builds the heap as a height field: one pass over a 13 by 9 grid writes positions, texture
 * coordinates and blend deltas together, a second joins them into triangles by index, and normals
 * and bounds come last, once the geometry is complete.
 */
#include "content/BucketHeapMesh.h"

#include <cmath>

namespace loam::content {

std::shared_ptr<Mesh> BucketHeapMesh(float width, float depth, float height) {
    constexpr int kX = 12, kZ = 8;
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "BucketHeap";
    BlendShape empty;
    empty.name = "Empty";
    for (int iz = 0; iz <= kZ; ++iz) {
        for (int ix = 0; ix <= kX; ++ix) {
            const float u = static_cast<float>(ix) / kX * 2 - 1;  // -1..1 across
            const float v = static_cast<float>(iz) / kZ * 2 - 1;  // -1..1 front to back
            // A rounded mound, highest a little behind the middle, with a lumpy top.
            const float r = std::fmin(1.0f, std::sqrt(u * u * 0.8f + (v + 0.15f) * (v + 0.15f)));
            // Stays within 0.06 either way, less than the 0.15 base added below, so with a
            // positive height the surface never dips under the floor.
            const float lumps = 0.06f * std::sin(u * 9.1f + v * 4.3f) * std::cos(v * 7.7f - u * 2.1f);
            const float edge = (1 - u * u) * (1 - v * v);  // 0 at the rim
            const float y = height * (std::cos(r * 1.5707963f) * 0.85f + 0.15f + lumps) * std::sqrt(edge);
            mesh->positions.push_back({u * width / 2, y, v * depth / 2});
            mesh->uvs.push_back({u * 0.5f + 0.5f, v * 0.5f + 0.5f});
            // One delta per vertex, in the order of positions; at full weight y + (-y - 0.05)
            // leaves every vertex at -0.05.
            empty.deltaPositions.push_back({0, -y - 0.05f, 0});
        }
    }
    for (int iz = 0; iz < kZ; ++iz) {
        for (int ix = 0; ix < kX; ++ix) {
            // Rows are kX + 1 = 13 vertices long: iz = 1, ix = 2 gives a = 15, b = 16, c = 28, d =
            // 29.
            const uint32_t a = static_cast<uint32_t>(iz * (kX + 1) + ix);
            const uint32_t b = a + 1, c = a + kX + 1, d = c + 1;
            // Clockwise seen from above (+y).
            mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, d});
        }
    }
    mesh->blendShapes.push_back(std::move(empty));
    mesh->RecalculateNormals();
    mesh->Changed();
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace loam::content
