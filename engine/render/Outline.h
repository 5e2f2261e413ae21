#pragma once
// Rings the object's mesh renderers (its own and its children's) with a line of constant width
// on screen while the component is enabled: the selection highlight.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace loam {

class Outline : public Component {
    LOAM_COMPONENT(Outline)
public:
    Color color{1.0f, 0.85f, 0.2f, 1};
    float width = 4;  // pixels

    static const std::vector<Outline*>& all() { return enabled_; }
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<Outline*> enabled_;
};

}  // namespace loam
