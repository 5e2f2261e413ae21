#pragma once
// Triangle mesh data for the GPU. Arrays are parallel: `positions` sets the vertex count and every
// other per-vertex array is either empty (a default is used: normal up, uv 0, colour white,
// texture weights (1, 0, 0, 0)) or of the same length. Triangles are clockwise seen from their
// front. A mesh has one submesh per material slot; with no submeshes listed, all indices form
// submesh 0. After editing the arrays call Changed(): it checks sizes, recomputes the bounds and
// schedules the GPU upload.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Aabb.h"
#include "engine/render/RenderResource.h"

namespace loam {

// A morph target: per-vertex offsets added with weight/100 (weights run 0..100).
struct BlendShape {
    std::string name;
    std::vector<Vector3> deltaPositions;
    std::vector<Vector3> deltaNormals;  // may be empty
};

struct SubMesh {
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
};

class Mesh : public RenderResource {
public:
    std::string name;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    // Blend of the four terrain texture layers (soil, gold, coal, metal) per vertex.
    std::vector<std::array<float, 4>> textureWeights;
    std::vector<uint32_t> indices;
    std::vector<SubMesh> submeshes;
    std::vector<BlendShape> blendShapes;

    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const { return indices.size() / 3; }
    int submeshCount() const { return submeshes.empty() ? 1 : static_cast<int>(submeshes.size()); }
    SubMesh submesh(int i) const;
    const Aabb& bounds() const { return bounds_; }
    // Index of the blend shape with this name, or -1.
    int BlendShapeIndex(const std::string& shapeName) const;

    // Checks the arrays (mismatched lengths and out-of-range indices are cut away and logged to
    // stderr), recomputes bounds and marks the mesh for upload. Returns false if it had to cut.
    bool Changed();
    // Smooth normals from the triangles (area-weighted), for meshes built without them.
    void RecalculateNormals();
    // Bounds that also hold every blend shape at full weight.
    void RecalculateBounds();

private:
    Aabb bounds_;
};

}  // namespace loam
