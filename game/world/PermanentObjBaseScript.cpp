/*
 * Registers a placed object under its item type and id, and removes it with the same pair once dug
 * out, so itemType must be set before AddUniqueID and stay unchanged afterwards.
 */
#include "game/world/PermanentObjBaseScript.h"

#include "engine/core/Random.h"
#include "game/world/PlacedObjectsManager.h"

namespace loam::game {

void PermanentObjBaseScript::AddUniqueID() {
    if (uniqueID_.empty()) uniqueID_ = Random::NewGuid();
    if (auto* objs = PlacedObjectsManager::Instance()) objs->AddNewObject(itemType, &transform(), uniqueID_);
}

void PermanentObjBaseScript::Update() {
    if (!TestDugOut()) return;
    Break();
    Unregister();
}

void PermanentObjBaseScript::Unregister() {
    if (auto* objs = PlacedObjectsManager::Instance()) objs->RemoveLamp(itemType, uniqueID_);
}

}  // namespace loam::game
