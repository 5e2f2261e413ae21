/*
 * Ties colliders to the physics world: enabling adds them, disabling or destroying removes them,
 * and each shape setter stores its value and then has the world rebuild the shape. Mesh colliders
 * funnel both SetMesh forms through Prepare and SetPrepared.
 */
#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/internal/World.h"

namespace loam {

namespace {
// Only ever counts up, so an index is not reused after its collider is destroyed and sorting by it
// stays stable.
uint64_t nextColliderIndex = 0;
}

Collider::Collider() : creationIndex_(nextColliderIndex++) {}

Collider::~Collider() {
    // Normally OnDisable has taken it out already; this covers a collider freed without it.
    if (proxy_)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->impl().RemoveCollider(*this);
}

void Collider::OnEnable() {
    PhysicsWorld::Get().impl().AddCollider(*this);
}

void Collider::OnDisable() {
    // Find may return null, in which case there is no world left to leave.
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->impl().RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    // Outside the world only the stored value changes; OnEnable builds the shape from it later.
    if (proxy_)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->impl().RebuildCollider(*this);
}

void Collider::SetTrigger(bool trigger) {
    // Setting the same value again would otherwise cost a needless rebuild.
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    return proxy_ ? internal::World::RigidbodyOf(*proxy_) : nullptr;
}

void BoxCollider::SetSize(Vector3 size) {
    // Clamps each axis on its own: (-1, 2, 3) becomes (0, 2, 3).
    size_ = Vector3::Max(size, Vector3::zero());
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = std::max(radius, 0.0f);
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = std::max(radius, 0.0f);
    ShapeChanged();
}
void CapsuleCollider::SetHeight(float height) {
    // Height is not compared with the radius here, so the two setters can be called in either
    // order.
    height_ = std::max(height, 0.0f);
    ShapeChanged();
}
void CapsuleCollider::SetDirection(int axis) {
    // Out-of-range axes go to the nearest one: -1 becomes X, 5 becomes Z.
    direction_ = std::clamp(axis, 0, 2);
    ShapeChanged();
}

std::shared_ptr<const PreparedMeshShape> MeshCollider::Prepare(std::shared_ptr<const TriangleMesh> mesh,
                                                               Vector3 scale) {
    return std::shared_ptr<const PreparedMeshShape>(new PreparedMeshShape(std::move(mesh), scale));
}

const std::shared_ptr<const PreparedMeshShape>& MeshCollider::Empty() {
    // Shared by every collider without a mesh: immutable, and built once (thread-safe static).
    static const std::shared_ptr<const PreparedMeshShape> empty = Prepare(nullptr);
    return empty;
}

void MeshCollider::SetPrepared(std::shared_ptr<const PreparedMeshShape> shape) {
    // Null is swapped for the shared empty shape because mesh() dereferences shape_ unchecked.
    shape_ = shape ? std::move(shape) : Empty();
    ShapeChanged();
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices) {
    auto mesh = std::make_shared<TriangleMesh>();
    mesh->vertices = std::move(vertices);
    mesh->indices = std::move(indices);
    // The vectors were moved, so the vertices are not copied; from here the mesh is shared as
    // const and must stay unchanged.
    SetMesh(std::shared_ptr<const TriangleMesh>(std::move(mesh)));
}

void MeshCollider::SetMesh(std::shared_ptr<const TriangleMesh> mesh) {
    // The scale is read at this moment and built into the shape.
    SetPrepared(Prepare(std::move(mesh), transform().lossyScale()));
}

}  // namespace loam
