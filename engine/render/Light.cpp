/*
 * Keeps the list of enabled lights and copies a light's settings and transform into plain data.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace loam {

LightData Light::Data() const {
    LightData d;
    d.type = type;
    d.position = transform().position();
    d.direction = transform().forward();
    d.color = color;
    d.intensity = intensity;
    d.range = range;
    return d;
}

void Light::OnEnable() {
    enabled_.push_back(this);
}

void Light::OnDisable() {
    // Keeps the remaining lights in the order they were enabled.
    enabled_.erase(std::remove(enabled_.begin(), enabled_.end(), this), enabled_.end());
}

}  // namespace loam
