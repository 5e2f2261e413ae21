#pragma once
// A contact begin, as Component::OnContactBegin receives it: two colliders that touch at the end
// of a physics step and did not touch at the end of the step before.
//
// Delivered after the step, once to each side: every enabled component of the object that owns
// the collider (and of the object of its Rigidbody, when that is another object) gets the contact
// as seen from its side. Pointers are valid for the duration of the call; a handler may destroy
// any object, its own included (destruction is deferred to the end of the frame).
#include <vector>

#include "engine/core/Vector.h"

namespace loam {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    Vector3 point;     // world point, midway between the two surfaces
    Vector3 normal;    // unit normal, pointing from the other collider towards this one
    float separation;  // metres; negative when the surfaces overlap
};

struct Contact {
    Collider* thisCollider = nullptr;
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Rigidbody* rigidbody = nullptr;    // the other collider's rigid body, or null
    Vector3 relativeVelocity;          // this body's velocity minus the other's (m/s)
    std::vector<ContactPoint> points;  // every contact point of the pair, in the solver's order
};

}  // namespace loam
