#include "engine/terrain/ChunkCollision.h"

#include "engine/physics/MeshCollider.h"

namespace loam::terrain {

std::shared_ptr<const PreparedMeshShape> BuildChunkCollision(const ChunkMesh& mesh) {
    // The physics mesh holds positions only (12 of a render vertex's 28 bytes).
    auto triangles = std::make_shared<TriangleMesh>();
    triangles->vertices.resize(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i)
        triangles->vertices[i] = mesh.vertices[i].position;
    triangles->indices = mesh.indices;
    return MeshCollider::Prepare(std::move(triangles));
}

}  // namespace loam::terrain
