#pragma once
// A static triangle-mesh collider (terrain chunks). Its triangles can be replaced at any time
// outside the physics step: SetMesh rebuilds the collision structure at once (a uniform grid,
// about 0.15–0.25 ms for 3,000 triangles; see docs/physics.md) and wakes the bodies resting on it.
// Rays hit its triangles from both sides. A MeshCollider under a dynamic Rigidbody is refused
// (a warning) and stays out of the world; under a kinematic one it moves with the body.
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/TriangleMesh.h"

namespace loam {

class MeshCollider : public Collider {
    LOAM_COMPONENT(MeshCollider)
public:
    ColliderKind kind() const override { return ColliderKind::Mesh; }

    void SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices);
    void SetMesh(std::shared_ptr<const TriangleMesh> mesh);
    // Never null (an empty mesh until one is set).
    const std::shared_ptr<const TriangleMesh>& mesh() const { return mesh_; }

private:
    std::shared_ptr<const TriangleMesh> mesh_ = std::make_shared<TriangleMesh>();
};

}  // namespace loam
