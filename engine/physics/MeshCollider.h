#pragma once
// A static triangle-mesh collider (terrain chunks). Rays hit its triangles from both sides. A
// MeshCollider under a dynamic Rigidbody is refused (a warning) and stays out of the world; under
// a kinematic one it moves with the body.
//
// Replacing the triangles, two ways:
// - SetMesh: builds the collision structure (a uniform grid, about 0.15 ms for 3,000 triangles;
//   see docs/physics.md) on the calling thread, then installs it like SetPrepared.
// - Prepare on any thread (a worker), then SetPrepared on the main thread: the build happens away
//   from the main thread, and the installation costs no rebuild.
//
// Threads: Prepare is pure computation (no physics world, no component) and may run on any thread,
// several at once. Everything else runs on the main thread. SetMesh and SetPrepared take effect
// at once outside the physics step; during it (a Bullet callback) the change is refused with an
// error and carried out right after the step, like every other body change.
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PreparedMeshShape.h"
#include "engine/physics/TriangleMesh.h"

namespace loam {

class MeshCollider : public Collider {
    LOAM_COMPONENT(MeshCollider)
public:
    ColliderKind kind() const override { return ColliderKind::Mesh; }

    // Builds the grid of `mesh` (null: an empty mesh) with every vertex multiplied by `scale`,
    // which should be the lossy scale of the object the shape will go on (one for the terrain's
    // chunks). Any thread; the mesh must not change afterwards (it is shared, not copied).
    static std::shared_ptr<const PreparedMeshShape> Prepare(std::shared_ptr<const TriangleMesh> mesh,
                                                            Vector3 scale = Vector3::one());

    // Main thread. Puts the prepared shape into the world in place of the current one (null: an
    // empty mesh) without rebuilding it, and wakes the bodies resting on the old or new triangles.
    // A shape prepared for another scale than the object's lossy scale is rebuilt at that scale.
    void SetPrepared(std::shared_ptr<const PreparedMeshShape> shape);
    // Main thread. Prepares the triangles at the object's lossy scale here, then SetPrepared.
    void SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices);
    void SetMesh(std::shared_ptr<const TriangleMesh> mesh);

    // Never null (an empty mesh until one is set).
    const std::shared_ptr<const TriangleMesh>& mesh() const { return shape_->mesh(); }
    // The shape in use (never null); the world replaces it with one at the object's scale when
    // that scale changes.
    const std::shared_ptr<const PreparedMeshShape>& prepared() const { return shape_; }

private:
    friend class internal::World;
    static const std::shared_ptr<const PreparedMeshShape>& Empty();

    std::shared_ptr<const PreparedMeshShape> shape_ = Empty();
};

}  // namespace loam
