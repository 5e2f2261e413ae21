/*
 * Runs a marker from burial to removal. SetUpPieceObj starts a new one and SetExistedID a restored
 * one; both reset the state and start DugOutCheck, which ends in OnDugOut. A hidden marker keeps
 * its old id and soil until one of these is called again.
 */
#include "game/world/PouredPieceOfSoilScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "game/world/CustomOreForDiggingAreaManager.h"
#include "game/world/PlacedPouredPiecesOfSoilManager.h"

namespace loam::game {

void PouredPieceOfSoilScript::Reset(OreType oreType) {
    oreType_ = oreType;
    isBuried_ = true;
    if (oreForDiggingAreaManager) oreForDiggingAreaManager->oreType = oreType;
}

void PouredPieceOfSoilScript::SetUpPieceObj(OreType oreType) {
    uniqueID_.clear();  // a marker from the pool is a new marker
    // Must precede AddUniqueID, which registers the marker under oreType_.
    Reset(oreType);
    AddUniqueID();
    StartTask(DugOutCheck());
}

void PouredPieceOfSoilScript::SetExistedID(const std::string& id, OreType oreType) {
    uniqueID_ = id;
    Reset(oreType);
    StartTask(DugOutCheck());
}

void PouredPieceOfSoilScript::AddUniqueID() {
    if (uniqueID_.empty()) uniqueID_ = Random::NewGuid();
    if (auto* registry = PlacedPouredPiecesOfSoilManager::Existing())
        registry->AddNewObject(oreType_, &transform(), uniqueID_);
}

// The wait comes first, so a marker is tested no sooner than 0.5 s after its start. With the
// marker at height 5, an offset of 0.1 up and checkRadius 0.2, flat ground at 4.95 still touches
// the sphere; once dug down to 4.8 it does not, the ray down hits it, and the marker counts as dug
// out.
Task PouredPieceOfSoilScript::DugOutCheck() {
    const LayerMask terrain = LayerMask::FromLayer(LayerMask::kTerrain);
    for (;;) {
        co_await Wait(0.5);
        const Vector3 p = transform().position();
        const bool above =
            Physics::Raycast(Ray{p, Vector3::down()}, Mathf::Infinity, terrain, QueryTriggers::Ignore);
        const bool touching =
            Physics::CheckSphere(p + checkRadiusPosition, checkRadius, terrain, QueryTriggers::Ignore);
        if (!touching && above && isBuried_) {
            isBuried_ = false;
            OnDugOut();
            co_return;
        }
    }
}

// The soil and id must still be those it was registered with, as removal takes both.
void PouredPieceOfSoilScript::OnDugOut() {
    gameObject().SetActive(false);
    if (auto* registry = PlacedPouredPiecesOfSoilManager::Existing())
        registry->RemoveObj(oreType_, uniqueID_);
}

}  // namespace loam::game
