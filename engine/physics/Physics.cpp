/*
 * Static front door to the physics world: each call fetches the current world and forwards to it,
 * converting to Bullet types where a shape is passed. Nothing is stored here, so results depend
 * only on the world's state at the time of the call.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/Convert.h"
#include "engine/physics/internal/World.h"

namespace loam {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggers triggers) {
    return PhysicsWorld::Get().impl().Raycast(ray.origin, ray.direction, maxDistance, mask, triggers, &hit);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, LayerMask mask, QueryTriggers triggers) {
    // The null hit tells the world that the caller wants only the yes or no.
    return PhysicsWorld::Get().impl().Raycast(ray.origin, ray.direction, maxDistance, mask, triggers,
                                              nullptr);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggers triggers) {
    return PhysicsWorld::Get().impl().Raycast(origin, direction, maxDistance, mask, triggers, &hit);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, LayerMask mask,
                                              QueryTriggers triggers) {
    return PhysicsWorld::Get().impl().OverlapSphere(center, radius, mask, triggers, false);
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                           LayerMask mask, QueryTriggers triggers) {
    // Takes half extents, so (1, 2, 3) covers a box of 2 × 4 × 6 metres; negative ones become
    // zero. The shape lives on the stack for this one query and is not added to the world.
    btBoxShape box(internal::ToBt(Vector3::Max(halfExtents, Vector3::zero())));
    box.setMargin(0);  // sharp corners: the box is exactly the one asked for
    // Normalising first means a quaternion of another length still stands for the same rotation.
    return PhysicsWorld::Get().impl().Overlap(box, internal::ToBt(center, orientation.normalized()), mask,
                                              triggers, false);
}

bool Physics::CheckSphere(Vector3 center, float radius, LayerMask mask, QueryTriggers triggers) {
    // Differs from OverlapSphere in the final flag; only whether the list is empty matters here,
    // not which colliders it holds.
    return !PhysicsWorld::Get().impl().OverlapSphere(center, radius, mask, triggers, true).empty();
}

Vector3 Physics::gravity() {
    return PhysicsWorld::Get().gravity();
}
void Physics::SetGravity(Vector3 g) {
    PhysicsWorld::Get().SetGravity(g);
}
void Physics::SyncTransforms() {
    // Brings the poses over now instead of at the next step's sync, for code that moves objects
    // and queries them in the same frame.
    PhysicsWorld::Get().impl().SyncTransforms();
}

}  // namespace loam
