#pragma once
// A box collider: full edge lengths `size` (metres, object frame) around `center`.
#include "engine/physics/Collider.h"

namespace loam {

class BoxCollider : public Collider {
    LOAM_COMPONENT(BoxCollider)
public:
    ColliderKind kind() const override { return ColliderKind::Box; }
    Vector3 size() const { return size_; }
    void SetSize(Vector3 size);

private:
    Vector3 size_{1, 1, 1};
};

}  // namespace loam
