#pragma once
// A garland bulb of a random colour: at scene start one index is drawn and both the light's colour
// and the mesh's second material are taken from it, so they always match. The two lists may differ
// in length (set in the template): the index is drawn over the shorter, and a list too short for it
// (or a mesh without a second slot) leaves that part as it was.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace loam::game {

class GarlandScript : public Component {
    LOAM_COMPONENT(GarlandScript)
public:
    Ref<Light> pointLight;
    Ref<MeshRenderer> meshRenderer;
    std::vector<Color> lightColors;
    std::vector<std::shared_ptr<Material>> lightMaterials;

    // The index drawn at the last start; -1 before or when there was nothing to draw from.
    int chosen() const { return chosen_; }

protected:
    void OnStart() override;

private:
    int chosen_ = -1;
};

}  // namespace loam::game
