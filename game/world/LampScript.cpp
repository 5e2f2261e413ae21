/*
 * Gives a placed lamp its id, registers it, and takes it out of the registry in the frame its soil
 * is found gone.
 */
#include "game/world/LampScript.h"

#include "engine/core/Random.h"
#include "game/world/PlacedLampsManager.h"

namespace loam::game {

void LampScript::AddUniqueID() {
    // An id already present is kept, so the registry key does not change.
    if (uniqueID_.empty()) uniqueID_ = Random::NewGuid();
    if (auto* lamps = PlacedLampsManager::Instance()) lamps->AddNewLamp(&transform(), uniqueID_);
}

void LampScript::Update() {
    if (!TestDugOut()) return;
    Break();
    Unregister();
}

void LampScript::Unregister() {
    if (auto* lamps = PlacedLampsManager::Instance()) lamps->RemoveLamp(uniqueID_);
}

}  // namespace loam::game
