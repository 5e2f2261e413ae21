/*
 * Repairs mesh arrays after an edit and derives normals and bounds from them. Changed fits the
 * arrays first, then recomputes the bounds and bumps the version. It does not rebuild normals, so
 * call RecalculateNormals before it when they are needed.
 */
#include "engine/render/Mesh.h"

#include <cstdio>

namespace loam {

SubMesh Mesh::submesh(int i) const {
    // Without submeshes, whatever i is, the whole index list is returned; otherwise an i out of
    // range gives an empty range.
    if (submeshes.empty()) return {0, static_cast<uint32_t>(indices.size())};
    if (i < 0 || i >= static_cast<int>(submeshes.size())) return {};
    return submeshes[i];
}

int Mesh::BlendShapeIndex(const std::string& shapeName) const {
    for (size_t i = 0; i < blendShapes.size(); ++i)
        if (blendShapes[i].name == shapeName) return static_cast<int>(i);
    return -1;
}

template <typename T>
static bool FitLength(std::vector<T>& v, size_t n) {
    if (v.empty() || v.size() == n) return true;
    v.clear();
    return false;
}

bool Mesh::Changed() {
    size_t n = positions.size();
    // Every array is fitted, whatever the others gave (no short-circuit).
    bool ok = FitLength(normals, n);
    ok = FitLength(uvs, n) && ok;
    ok = FitLength(colors, n) && ok;
    ok = FitLength(textureWeights, n) && ok;
    for (BlendShape& s : blendShapes) {
        // Unlike the normals, position deltas may not stay empty: a wrong length becomes all
        // zeros, so the shape keeps its index but moves nothing.
        if (s.deltaPositions.size() != n) {
            s.deltaPositions.assign(n, Vector3{});
            ok = false;
        }
        ok &= FitLength(s.deltaNormals, n);
    }
    if (indices.size() % 3 != 0) {
        // Drops a trailing partial triangle: 8 indices become 6.
        indices.resize(indices.size() / 3 * 3);
        ok = false;
    }
    for (uint32_t& i : indices)
        if (i >= n) {
            // Replacing the index instead of removing it keeps the triangles after it, and the
            // submesh ranges, in place.
            i = 0;
            ok = false;
        }
    for (SubMesh& s : submeshes)
        if (s.indexStart + s.indexCount > indices.size()) {
            s = {};
            ok = false;
        }
    if (!ok) std::fprintf(stderr, "Mesh '%s': inconsistent arrays were cut to fit\n", name.c_str());
    RecalculateBounds();
    BumpVersion();
    return ok;
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), Vector3{});
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // Clockwise front faces in a left-handed frame: (b - a) × (c - a) points out of the front.
        Vector3 n = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        // The cross product is twice the triangle's area long, so adding it unnormalized gives
        // larger triangles more weight.
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals) {
        n = n.normalized();
        // Reached by vertices in no triangle and by those whose face normals cancel out.
        if (n.sqrMagnitude() == 0) n = Vector3::up();
    }
}

void Mesh::RecalculateBounds() {
    bounds_ = {};
    for (size_t i = 0; i < positions.size(); ++i) {
        bounds_.Encapsulate(positions[i]);
        for (const BlendShape& s : blendShapes)
            if (i < s.deltaPositions.size()) bounds_.Encapsulate(positions[i] + s.deltaPositions[i]);
    }
}

}  // namespace loam
