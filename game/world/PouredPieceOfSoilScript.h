#pragma once
// The marker that soil poured back onto the ground leaves: it carries an ore area of the poured
// soil, so the bucket digging there takes that soil again, and is saved under a random id
// (PlacedPouredPiecesOfSoilManager). Every 0.5 s it tests whether it has been dug out: its check
// sphere touches no terrain while a ray straight down still hits terrain. Then it hides itself
// (its ore area with it) and leaves the registry, for good. A marker hanging over empty space
// (nothing below) stays buried.
//
// The check sphere sits at the marker's position plus `checkRadiusPosition` (world axes); it must
// reach the poured surface for a fresh marker to count as buried. Triggers (ore areas) are not
// soil and are not seen by the checks.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "game/configs/OreType.h"

namespace loam::game {

class CustomOreForDiggingAreaManager;

class PouredPieceOfSoilScript : public Component {
    LOAM_COMPONENT(PouredPieceOfSoilScript)
public:
    float checkRadius = 0.2f;
    Vector3 checkRadiusPosition;
    Ref<CustomOreForDiggingAreaManager> oreForDiggingAreaManager;

    const std::string& UniqueID() const { return uniqueID_; }
    OreType oreType() const { return oreType_; }
    bool isBuried() const { return isBuried_; }

    // A new marker of this soil: registered (and saved) under a new id, dug-out check started.
    void SetUpPieceObj(OreType oreType);
    // A restored marker: its saved id and soil, dug-out check started, nothing registered.
    void SetExistedID(const std::string& id, OreType oreType);
    // Gives the marker an id if it has none and registers it.
    void AddUniqueID();

private:
    Task DugOutCheck();
    void OnDugOut();
    void Reset(OreType oreType);

    std::string uniqueID_;
    OreType oreType_ = OreType::None;
    bool isBuried_ = true;
};

}  // namespace loam::game
