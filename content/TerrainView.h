#pragma once
// Draws a VoxelTerrain's chunks with the terrain material (four texture layers blended by the
// chunks' per-vertex weights). Put it on the terrain's object, next to the VoxelTerrain. It adds a
// draw source to the running RenderSystem while enabled (nothing without one), and turns each
// chunk's ChunkMesh into a render Mesh when the chunk's meshRevision changes, so only rebuilt
// chunks are converted and uploaded again. Chunks are culled by the renderer like any mesh.
// Each vertex's ambient openness (TerrainVertex::openness) goes into the render mesh's vertex
// colour as grey (openness / 255, alpha 1).
#include <memory>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace loam {
class DrawListBuilder;
}

namespace loam::content {

// First builds of terrain chunks per frame while a scene's world streams in, nearest the eye
// first (about 0.3 s for the main scene's 864 chunks).
inline constexpr int kStreamChunksPerStep = 48;

class TerrainView : public Component {
    LOAM_COMPONENT(TerrainView)
public:
    // Empty: ProceduralTextures::TerrainMaterial().
    std::shared_ptr<Material> material;

    int chunksDrawn() const { return static_cast<int>(meshes_.size()); }

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Entry {
        uint64_t revision = 0;
        std::shared_ptr<Mesh> mesh;
    };
    void Draw(DrawListBuilder& builder);

    std::unordered_map<const GameObject*, Entry> meshes_;
    std::shared_ptr<Material> materials_[1];
    int source_ = 0;
};

}  // namespace loam::content
