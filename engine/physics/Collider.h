#pragma once
// Base of every collider: a shape on a GameObject that the physics world collides and queries.
//
// A collider is in the world while it is enabled on an active object (OnEnable / OnDisable).
// Without a Rigidbody on its object or an ancestor it is static: it follows its object's pose
// before each physics step (moving it is a teleport). With one, it is part of that body (the body's
// compound shape) and moves with it. A trigger is never part of a body: it is queried like any
// collider but nothing bounces off it and it reports no contacts.
//
// Shapes take the object's lossy scale when they are built (at enable, at a parameter change, and
// when the scale has changed at a step's pose sync). `center` is an offset in the object's frame.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace loam {

class Rigidbody;
namespace internal {
struct ColliderProxy;
class World;
}  // namespace internal

enum class ColliderKind { Box, Sphere, Capsule, Mesh, Character };

class Collider : public Component {
    LOAM_COMPONENT(Collider)
public:
    ~Collider() override;

    virtual ColliderKind kind() const = 0;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);

    // The Rigidbody this collider moves with, or null (static colliders and triggers).
    Rigidbody* attachedRigidbody() const;
    // True while the collider is part of the physics world.
    bool inWorld() const { return proxy_ != nullptr; }
    // Creation order of colliders; queries return colliders sorted by it.
    uint64_t creationIndex() const { return creationIndex_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider();
    // A shape parameter changed: the world rebuilds the shape (and its body) now.
    void ShapeChanged();

private:
    friend class internal::World;
    internal::ColliderProxy* proxy_ = nullptr;
    uint64_t creationIndex_;
    Vector3 center_;
    bool isTrigger_ = false;
};

}  // namespace loam
