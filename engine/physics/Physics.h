#pragma once
// Scene queries against the running engine's physics world. Every query takes a layer mask (the
// layers of the colliders it sees) and tests exact shapes; triggers are seen unless
// QueryTriggers::Ignore.
//
// Results are deterministic: Raycast reports the closest hit (ties: the collider created first);
// overlaps list each collider once, in creation order (oldest first, Collider::creationIndex).
// Queries see colliders as of their last pose sync (the start of each physics step, or
// SyncTransforms); colliders enabled since then are seen at once. Rays that start inside a
// box, sphere or capsule do not hit it; mesh triangles are hit from both sides.
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace loam {

class Collider;

enum class QueryTriggers { Collide, Ignore };

class Physics {
public:
    // The longest ray tested (metres); longer distances (and infinity) are cut to it.
    static constexpr float kMaxRayDistance = 10000.0f;

    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        LayerMask mask = LayerMask::Everything(),
                        QueryTriggers triggers = QueryTriggers::Collide);
    static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity,
                        LayerMask mask = LayerMask::Everything(),
                        QueryTriggers triggers = QueryTriggers::Collide);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, LayerMask mask = LayerMask::Everything(),
                        QueryTriggers triggers = QueryTriggers::Collide);

    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius,
                                                LayerMask mask = LayerMask::Everything(),
                                                QueryTriggers triggers = QueryTriggers::Collide);
    // A box of half extents `halfExtents` (metres) centred at `center`, turned by `orientation`.
    static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                             Quaternion orientation = Quaternion::identity(),
                                             LayerMask mask = LayerMask::Everything(),
                                             QueryTriggers triggers = QueryTriggers::Collide);
    // True when any collider on `mask` overlaps the sphere.
    static bool CheckSphere(Vector3 center, float radius, LayerMask mask = LayerMask::Everything(),
                            QueryTriggers triggers = QueryTriggers::Collide);

    // World gravity, m/s²; (0, -9.81, 0) unless set.
    static Vector3 gravity();
    static void SetGravity(Vector3 g);
    // Runs the pose sync of the physics step now (static, trigger and kinematic poses, teleports).
    static void SyncTransforms();
};

}  // namespace loam
