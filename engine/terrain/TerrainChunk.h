#pragma once
// The component on each chunk's object (a child of the terrain's object, on the terrain layer,
// tagged "Terrain"): the chunk's current render mesh and collision mesh. Both are replaced whole
// on every rebuild, on the main thread; the renderer uploads the mesh again when meshRevision
// changes.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/terrain/ChunkCollisionMesh.h"
#include "engine/terrain/ChunkCoord.h"
#include "engine/terrain/ChunkMesh.h"

namespace loam::terrain {

class TerrainChunk : public Component {
    LOAM_COMPONENT(TerrainChunk)
public:
    ChunkCoord coord;
    std::shared_ptr<const ChunkMesh> mesh;
    std::shared_ptr<const ChunkCollisionMesh> collision;
    uint64_t meshRevision = 0;
};

}  // namespace loam::terrain
