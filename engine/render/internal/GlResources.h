#pragma once
// GPU copies of meshes and textures, made on first use, remade when the resource's version
// changes, freed when the resource is destroyed.
#include <GLES3/gl3.h>

#include <array>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace loam::internal {

// Attribute locations shared with the shaders.
enum Attribute : GLuint {
    kPosition = 0,
    kNormal = 1,
    kUv = 2,
    kColor = 3,
    kLayers = 4,
    kMorphPosition0 = 5,
    kMorphNormal0 = 9,
};

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0, morphVbo = 0;
    uint32_t version = 0;
    GLsizei vertexCount = 0;
    // Byte offsets of each blend shape's position and normal deltas in morphVbo (normal: -1 when
    // the shape has none).
    std::vector<GLintptr> morphPositions, morphNormals;
};

class GlResources {
public:
    GlResources();
    ~GlResources();
    GlResources(const GlResources&) = delete;
    GlResources& operator=(const GlResources&) = delete;

    const GpuMesh& Mesh(const loam::Mesh& mesh);
    // The texture's name; null gives white.
    GLuint Texture(const loam::Texture* texture);
    // A 2D array of the material's four terrain layers; missing layers are grey.
    GLuint LayerArray(const Material& material);
    // Frees the copies of resources destroyed since the last call.
    void CollectReleased();
    // Sets the constant values that shaders read for attributes a mesh does not have.
    static void SetDefaultAttributes();

private:
    struct GpuTexture {
        GLuint name = 0;
        uint32_t version = 0;
    };
    struct GpuArray {
        GLuint name = 0;
        std::array<uint64_t, 4> ids{};
        std::array<uint32_t, 4> versions{};
    };
    std::unordered_map<uint64_t, GpuMesh> meshes_;
    std::unordered_map<uint64_t, GpuTexture> textures_;
    std::map<std::array<uint64_t, 4>, GpuArray> arrays_;
    std::vector<uint64_t> released_;
};

}  // namespace loam::internal
