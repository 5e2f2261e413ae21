#pragma once
// The collision form of one chunk's surface: the physics module's prepared mesh shape over the
// chunk mesh's positions and triangles (a uniform grid of about one cell per triangle). The
// terrain builds it on a worker thread with the mesh, installs it on the chunk's MeshCollider on
// the main thread (MeshCollider::SetPrepared, no rebuild there) and casts its own rays on it.
//
// Coordinates are the chunk's own frame, as in ChunkMesh; the chunk objects are never scaled.
// Any thread; the result is immutable.
#include <memory>

#include "engine/physics/PreparedMeshShape.h"
#include "engine/terrain/ChunkMesh.h"

namespace loam::terrain {

std::shared_ptr<const PreparedMeshShape> BuildChunkCollision(const ChunkMesh& mesh);

}  // namespace loam::terrain
