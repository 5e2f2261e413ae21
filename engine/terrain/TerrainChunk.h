#pragma once
// The component on each chunk's object (a child of the terrain's object, on the terrain layer,
// tagged "Terrain"): the chunk's current render mesh and collision shape (the one its
// MeshCollider uses). Both are replaced whole on every rebuild, on the main thread; the renderer
// uploads the mesh again when meshRevision changes. Both are immutable: a copy of the pointer may
// be read on any thread.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/physics/PreparedMeshShape.h"
#include "engine/terrain/ChunkCoord.h"
#include "engine/terrain/ChunkMesh.h"

namespace loam::terrain {

class TerrainChunk : public Component {
    LOAM_COMPONENT(TerrainChunk)
public:
    ChunkCoord coord;
    std::shared_ptr<const ChunkMesh> mesh;
    std::shared_ptr<const PreparedMeshShape> collision;  // chunk frame
    uint64_t meshRevision = 0;
};

}  // namespace loam::terrain
