#include "game/world/GarlandScript.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace loam::game {

void GarlandScript::OnStart() {
    // Drawn over the lists' common length: an index one list lacks would give a colour and a
    // material that do not belong together (or read past the end).
    const size_t n =
        lightMaterials.empty() ? lightColors.size() : std::min(lightColors.size(), lightMaterials.size());
    if (n == 0) return;
    chosen_ = Random::Range(0, static_cast<int>(n));
    if (pointLight) pointLight->color = lightColors[chosen_];
    if (meshRenderer && static_cast<size_t>(chosen_) < lightMaterials.size() &&
        meshRenderer->materials.size() > 1) {
        auto materials = meshRenderer->materials;
        materials[1] = lightMaterials[chosen_];
        meshRenderer->materials = std::move(materials);
    }
}

}  // namespace loam::game
