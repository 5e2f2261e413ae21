#pragma once
// How the chunks' collision reaches the physics world. The terrain builds each chunk's
// ChunkCollisionMesh on a worker thread and hands it over here on the main thread; a physics
// backend installs it as the triangle-mesh collider of the chunk's object (layer "terrain", tag
// "Terrain", a child of the terrain's object).
#include <memory>

#include "engine/terrain/ChunkCollisionMesh.h"

namespace loam {
class GameObject;
}

namespace loam::terrain {

class TerrainCollisionBackend {
public:
    virtual ~TerrainCollisionBackend() = default;
    // Main thread, at the terrain step or inside Modify. `mesh` is empty when the chunk has no
    // surface any more (remove the collider then).
    virtual void SetChunkCollision(GameObject& chunkObject,
                                   std::shared_ptr<const ChunkCollisionMesh> mesh) = 0;
};

}  // namespace loam::terrain
