#pragma once
// An ore area: one soil kind for the region of the collider on the same object (a trigger tagged
// "CustomOreArea"). The bucket's ore lookup reads `oreType` from the collider's own object; a
// poured-soil marker carries one and sets it to the marker's soil. Areas placed in the scene keep
// their kind for the whole run and are not saved.
#include "engine/core/Component.h"
#include "game/configs/OreType.h"

namespace loam::game {

class CustomOreForDiggingAreaManager : public Component {
    LOAM_COMPONENT(CustomOreForDiggingAreaManager)
public:
    OreType oreType = OreType::Sand;

    OreType GetOreType() const { return oreType; }
    void SetOreType(OreType ore) { oreType = ore; }
};

}  // namespace loam::game
