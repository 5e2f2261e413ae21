#pragma once
// What Physics::Raycast reports about the closest hit.
#include "engine/core/Vector.h"

namespace loam {

class Collider;

struct RaycastHit {
    Vector3 point;       // world point on the surface that was hit
    Vector3 normal;      // unit surface normal there, facing the ray's origin
    float distance = 0;  // metres from the ray's origin to `point`
    // The collider hit. The pointer stays valid until the end of the frame (destruction is
    // deferred to then); keep a Ref<Collider> to hold on to it longer.
    Collider* collider = nullptr;
    int triangleIndex = -1;  // for a MeshCollider: the index of the triangle hit; -1 otherwise
};

}  // namespace loam
