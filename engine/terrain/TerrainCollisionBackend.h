#pragma once
// Another way for the chunks' collision to reach the physics world than the default MeshCollider
// per chunk object. The terrain builds each chunk's ChunkCollisionMesh on a worker thread and
// hands it over here on the main thread; the backend installs it on the chunk's object (layer
// "terrain", tag "Terrain", a child of the terrain's object), e.g. as a TerrainChunkShape.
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
