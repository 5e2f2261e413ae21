/*
 * Keeps GL copies of meshes, textures and terrain layer sets in three maps, looked up by resource
 * id at draw time. A lookup uploads the data when there is no copy yet, and meshes and plain
 * textures compare version numbers to see whether theirs is stale. Destroyed resources reach the
 * list registered with RenderResource as ids, and CollectReleased later turns these into GL
 * deletes. The GL context must be current for lookups, collection and destruction alike.
 */
#include "engine/render/internal/GlResources.h"

#include <algorithm>
#include <cstring>

namespace loam::internal {
namespace {

// glDelete calls ignore the name 0, so this also works on a fresh or partly filled entry. The
// reset empties the morph offset lists too, which Mesh() appends to on a rebuild.
void Free(GpuMesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    GLuint buffers[3] = {m.vbo, m.ibo, m.morphVbo};
    glDeleteBuffers(3, buffers);
    m = GpuMesh{};
}

// Rows bottom first, so that v = 0 samples the image's bottom row.
std::vector<uint8_t> Pixels(const Bitmap& img, bool alphaOnly) {
    int w = img.width(), h = img.height();
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * (alphaOnly ? 1 : 4));
    for (int y = 0; y < h; ++y) {
        // With h = 3, output row 0 reads image row 2.
        const Rgba8* row = img.data() + static_cast<size_t>(h - 1 - y) * w;
        if (alphaOnly) {
            for (int x = 0; x < w; ++x)
                out[static_cast<size_t>(y) * w + x] = row[x].a;
        } else {
            std::memcpy(&out[static_cast<size_t>(y) * w * 4], row, static_cast<size_t>(w) * 4);
        }
    }
    return out;
}

// Acts on whatever texture is bound to target. Magnification has no mipmapped mode, so Trilinear
// becomes GL_LINEAR there. For minification it needs a full mip chain, so callers generate mipmaps
// after the upload; without them the texture would be incomplete and sample as black.
void SetSampling(GLenum target, TextureFilter filter, TextureWrap wrap) {
    GLint min = filter == TextureFilter::Nearest  ? GL_NEAREST
                : filter == TextureFilter::Linear ? GL_LINEAR
                                                  : GL_LINEAR_MIPMAP_LINEAR;
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR);
    GLint w = wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(target, GL_TEXTURE_WRAP_S, w);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, w);
}

}  // namespace

// Registers the address of released_, so the object must stay in place until its destructor
// unsubscribes.
GlResources::GlResources() {
    RenderResource::SubscribeReleases(&released_);
}

GlResources::~GlResources() {
    RenderResource::UnsubscribeReleases(&released_);
    for (auto& [id, m] : meshes_)
        Free(m);
    for (auto& [id, t] : textures_)
        glDeleteTextures(1, &t.name);
    for (auto& [key, a] : arrays_)
        glDeleteTextures(1, &a.name);
}

// These values are context state, not part of a vertex array, and apply wherever an attribute's
// array is disabled: normal up, white, all weight on layer 0, no morph movement.
void GlResources::SetDefaultAttributes() {
    glVertexAttrib4f(kNormal, 0, 1, 0, 0);
    glVertexAttrib4f(kUv, 0, 0, 0, 1);
    glVertexAttrib4f(kColor, 1, 1, 1, 1);
    glVertexAttrib4f(kLayers, 1, 0, 0, 0);
    for (GLuint i = 0; i < 4; ++i) {
        glVertexAttrib4f(kMorphPosition0 + i, 0, 0, 0, 1);
        glVertexAttrib4f(kMorphNormal0 + i, 0, 0, 0, 1);
    }
}

// The vao test tells a new entry from one whose version happens to match. The returned reference
// survives later insertions into the map, but not the erase in CollectReleased.
const GpuMesh& GlResources::Mesh(const loam::Mesh& mesh) {
    GpuMesh& g = meshes_[mesh.resourceId()];
    if (g.vao && g.version == mesh.version()) return g;
    Free(g);
    g.version = mesh.version();
    size_t n = mesh.vertexCount();
    g.vertexCount = static_cast<GLsizei>(n);

    // One buffer, one block per attribute: positions, normals, uvs, colours, layer weights.
    size_t sizes[5] = {n * 12, mesh.normals.size() * 12, mesh.uvs.size() * 8, mesh.colors.size() * 16,
                       mesh.textureWeights.size() * 16};
    const void* sources[5] = {mesh.positions.data(), mesh.normals.data(), mesh.uvs.data(), mesh.colors.data(),
                              mesh.textureWeights.data()};
    const GLint components[5] = {3, 3, 2, 4, 4};
    // Absent attributes take no space. Four vertices with normals and colours only give sizes 48,
    // 48, 0, 64, 0 and offsets 0, 48, 96, 96, 160.
    size_t offsets[5], total = 0;
    for (int i = 0; i < 5; ++i) {
        offsets[i] = total;
        total += sizes[i];
    }
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::max<size_t>(total, 4)), nullptr,
                 GL_STATIC_DRAW);
    for (GLuint i = 0; i < 5; ++i) {
        if (sizes[i] == 0) {
            glDisableVertexAttribArray(i);
            continue;
        }
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offsets[i]), static_cast<GLsizeiptr>(sizes[i]),
                        sources[i]);
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, components[i], GL_FLOAT, GL_FALSE, 0,
                              reinterpret_cast<const void*>(offsets[i]));
    }
    // The vertex array records the index buffer binding, so this must happen while g.vao is bound.
    glGenBuffers(1, &g.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * 4),
                 mesh.indices.data(), GL_STATIC_DRAW);

    // Deltas are packed shape by shape, positions then normals. With 100 vertices, a shape with
    // normals followed by one without gives position offsets 0 and 2400, normal offsets 1200 and
    // -1, and 3600 bytes in all. Each delta array present must hold one entry per vertex.
    if (!mesh.blendShapes.empty()) {
        size_t morphTotal = 0;
        for (const BlendShape& s : mesh.blendShapes)
            morphTotal += n * 12 * (s.deltaNormals.empty() ? 1 : 2);
        glGenBuffers(1, &g.morphVbo);
        glBindBuffer(GL_ARRAY_BUFFER, g.morphVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::max<size_t>(morphTotal, 4)), nullptr,
                     GL_STATIC_DRAW);
        GLintptr at = 0;
        for (const BlendShape& s : mesh.blendShapes) {
            g.morphPositions.push_back(at);
            glBufferSubData(GL_ARRAY_BUFFER, at, static_cast<GLsizeiptr>(n * 12), s.deltaPositions.data());
            at += static_cast<GLintptr>(n * 12);
            if (s.deltaNormals.empty()) {
                g.morphNormals.push_back(-1);
            } else {
                g.morphNormals.push_back(at);
                glBufferSubData(GL_ARRAY_BUFFER, at, static_cast<GLsizeiptr>(n * 12), s.deltaNormals.data());
                at += static_cast<GLintptr>(n * 12);
            }
        }
    }
    for (GLuint i = 0; i < 4; ++i) {
        glDisableVertexAttribArray(kMorphPosition0 + i);
        glDisableVertexAttribArray(kMorphNormal0 + i);
    }
    glBindVertexArray(0);
    return g;
}

// A cache hit returns without binding, so callers must bind the name themselves.
GLuint GlResources::Texture(const loam::Texture* texture) {
    if (!texture || texture->bitmap().empty()) texture = loam::Texture::White().get();
    GpuTexture& t = textures_[texture->resourceId()];
    if (t.name && t.version == texture->version()) return t.name;
    if (!t.name) glGenTextures(1, &t.name);
    t.version = texture->version();
    glBindTexture(GL_TEXTURE_2D, t.name);
    const Bitmap& img = texture->bitmap();
    std::vector<uint8_t> px = Pixels(img, texture->alphaOnly());
    // Rows are tightly packed. At the default alignment of 4, a one-byte-per-pixel image 5 wide
    // would be read as 8 bytes per row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (texture->alphaOnly())
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, img.width(), img.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     px.data());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width(), img.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     px.data());
    SetSampling(GL_TEXTURE_2D, texture->filter(), texture->wrap());
    if (texture->filter() == TextureFilter::Trilinear) glGenerateMipmap(GL_TEXTURE_2D);
    return t.name;
}

// The four ids in order form the key, so materials with the same layers share one array. Its side
// is the widest layer's width; a layer that is not exactly that square is replaced by grey, not
// scaled.
GLuint GlResources::LayerArray(const Material& material) {
    std::array<uint64_t, 4> ids{};
    std::array<uint32_t, 4> versions{};
    int size = 0;
    for (int i = 0; i < 4; ++i) {
        const auto& t = material.layers[i];
        if (t && !t->bitmap().empty()) {
            ids[i] = t->resourceId();
            versions[i] = t->version();
            size = std::max(size, t->width());
        }
    }
    if (size == 0) size = 4;
    GpuArray& a = arrays_[ids];
    if (a.name && a.versions == versions) return a.name;
    if (!a.name) glGenTextures(1, &a.name);
    a.ids = ids;
    a.versions = versions;
    glBindTexture(GL_TEXTURE_2D_ARRAY, a.name);
    // Counts the full mip chain: a size of 4 gives 3 levels (4, 2, 1), and 512 gives 10.
    int levels = 1;
    while ((size >> levels) > 0)
        ++levels;
    glTexStorage3D(GL_TEXTURE_2D_ARRAY, levels, GL_RGBA8, size, size, 4);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int i = 0; i < 4; ++i) {
        const auto& t = material.layers[i];
        Bitmap img = t && t->width() == size && t->height() == size
                         ? t->bitmap()
                         : Bitmap(size, size, {128, 128, 128, 255});
        std::vector<uint8_t> px = Pixels(img, false);
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, i, size, size, 1, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    }
    SetSampling(GL_TEXTURE_2D_ARRAY, TextureFilter::Trilinear, TextureWrap::Repeat);
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    return a.name;
}

// The list does not say what kind of resource an id was, so each map is tried. One texture can sit
// in several layer arrays, hence the scan of all keys.
void GlResources::CollectReleased() {
    for (uint64_t id : released_) {
        if (auto m = meshes_.find(id); m != meshes_.end()) {
            Free(m->second);
            meshes_.erase(m);
        }
        if (auto t = textures_.find(id); t != textures_.end()) {
            glDeleteTextures(1, &t->second.name);
            textures_.erase(t);
        }
        for (auto it = arrays_.begin(); it != arrays_.end();) {
            if (std::find(it->first.begin(), it->first.end(), id) != it->first.end()) {
                glDeleteTextures(1, &it->second.name);
                it = arrays_.erase(it);
            } else {
                ++it;
            }
        }
    }
    released_.clear();
}

}  // namespace loam::internal
