#pragma once
// A capsule collider: `height` is the full length end to end (at least 2 × radius) along the
// object's axis `direction` (0 = X, 1 = Y, 2 = Z), around `center`.
#include "engine/physics/Collider.h"

namespace loam {

class CapsuleCollider : public Collider {
    LOAM_COMPONENT(CapsuleCollider)
public:
    ColliderKind kind() const override { return ColliderKind::Capsule; }
    float radius() const { return radius_; }
    float height() const { return height_; }
    int direction() const { return direction_; }
    void SetRadius(float radius);
    void SetHeight(float height);
    void SetDirection(int axis);

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace loam
