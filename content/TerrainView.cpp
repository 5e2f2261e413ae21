/*
 * Hands the terrain's chunks to the renderer whenever the registered draw source runs. Draw walks
 * the child objects, keeps one converted mesh per chunk in meshes_ and refills it through Convert
 * when the chunk's revision differs. OnDisable drops that cache along with the draw source, so
 * enabling again converts each chunk afresh.
 */
#include "content/TerrainView.h"

#include "engine/core/GameObject.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/RenderSystem.h"
#include "engine/terrain/TerrainChunk.h"

namespace loam::content {
namespace {

void Convert(const terrain::ChunkMesh& in, Mesh& out) {
    const size_t n = in.vertices.size();
    // Sized to the new count, so a mesh refilled after a rebuild keeps no vertices of its former
    // shape.
    out.positions.resize(n);
    out.normals.resize(n);
    out.textureWeights.resize(n);
    // The ground's openness (ambient occlusion) rides in the vertex colour: grey = openness,
    // alpha 1. The terrain's shader may darken its ambient light by it.
    out.colors.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const terrain::TerrainVertex& v = in.vertices[i];
        out.positions[i] = v.position;
        out.normals[i] = v.normal;
        // Byte weights become fractions: 51 gives 0.2 and 255 gives 1.
        out.textureWeights[i] = {v.weights[0] / 255.0f, v.weights[1] / 255.0f, v.weights[2] / 255.0f,
                                 v.weights[3] / 255.0f};
        const float open = v.openness / 255.0f;
        out.colors[i] = Color{open, open, open, 1.0f};
    }
    out.indices = in.indices;
    out.Changed();
}

}  // namespace

void TerrainView::OnEnable() {
    if (RenderSystem* rs = RenderSystem::Current())
        source_ = rs->AddDrawSource([this](DrawListBuilder& b) { Draw(b); });
}

void TerrainView::OnDisable() {
    // Both are checked: the render system may be gone by now, and source_ is 0 if none was running
    // at enable.
    if (RenderSystem* rs = RenderSystem::Current(); rs && source_) rs->RemoveDrawSource(source_);
    source_ = 0;
    meshes_.clear();
}

void TerrainView::Draw(DrawListBuilder& builder) {
    materials_[0] = material ? material : ProceduralTextures::TerrainMaterial();
    for (Transform* child : transform().children()) {
        GameObject& go = child->gameObject();
        if (!go.activeInHierarchy()) continue;
        auto* chunk = go.GetComponent<terrain::TerrainChunk>();
        if (!chunk || !chunk->mesh || chunk->mesh->Empty()) continue;
        Entry& e = meshes_[&go];
        // A new entry starts at revision 0, so the mesh test forces its first conversion even when
        // the chunk's revision is 0 too.
        if (!e.mesh || e.revision != chunk->meshRevision) {
            if (!e.mesh) e.mesh = std::make_shared<Mesh>();
            Convert(*chunk->mesh, *e.mesh);
            e.revision = chunk->meshRevision;
        }
        builder.AddMesh(*e.mesh, materials_, child->localToWorldMatrix());
    }
}

}  // namespace loam::content
