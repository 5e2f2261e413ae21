#pragma once
// A light. Directional: shines along the object's forward (the brightest one is the sun) and
// its range is unused. Point: at the object's position, fading to nothing at `range` metres.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/FrameDrawList.h"

namespace loam {

class Light : public Component {
    LOAM_COMPONENT(Light)
public:
    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1;
    float range = 10;

    LightData Data() const;
    static const std::vector<Light*>& all() { return enabled_; }
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<Light*> enabled_;
};

}  // namespace loam
