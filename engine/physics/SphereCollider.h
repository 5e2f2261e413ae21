#pragma once
// A sphere collider of `radius` metres around `center`; scaled by the largest axis of the scale.
#include "engine/physics/Collider.h"

namespace loam {

class SphereCollider : public Collider {
    LOAM_COMPONENT(SphereCollider)
public:
    ColliderKind kind() const override { return ColliderKind::Sphere; }
    float radius() const { return radius_; }
    void SetRadius(float radius);

private:
    float radius_ = 0.5f;
};

}  // namespace loam
