/*
 * Maps ids to lamp transforms and writes the full set to the file on each add or remove. Loading
 * spawns the saved lamps and fills the map directly, so restoring causes no saves. Records that
 * cannot be spawned for lack of a template are held aside and join later saves.
 */
#include "game/world/PlacedLampsManager.h"

#include "engine/core/Log.h"
#include "game/utils/SaveFiles.h"
#include "game/world/PlacedObjectsFile.h"
#include "game/world/SavedPlacedObject.h"

namespace loam::game {

void PlacedLampsManager::OnCreate() {
    Singleton::OnCreate();
    if (IsDuplicate()) return;
    savePath = SaveFiles::PathOf(SaveFiles::Lamps);
}

void PlacedLampsManager::OnStart() {
    if (IsDuplicate()) return;
    LoadLamps();
}

void PlacedLampsManager::AddNewLamp(Transform* newLamp, const std::string& identifier) {
    lampsPositions[identifier] = newLamp;
    SaveLamps();
}

void PlacedLampsManager::RemoveLamp(const std::string& identifier) {
    Log::Info("Lamp Delete {0}", identifier);
    lampsPositions.erase(identifier);
    SaveLamps();
}

void PlacedLampsManager::LoadLamps() {
    if (loaded_) return;
    // A second call returns early; otherwise the saved lamps would be spawned twice.
    loaded_ = true;
    PlaceSavedLamps(PlacedObjectsFile::LoadLamps(savePath).records);
}

void PlacedLampsManager::PlaceSavedLamps(const std::vector<PlacedRecord>& records) {
    if (!records.empty() && !lampObj) {
        Log::Warning("lampsData.json: no lamp template in this scene; {0} lamps kept in the file",
                     records.size());
        // Without this copy the next save would write the file without these lamps.
        for (const PlacedRecord& r : records)
            unplaced_.push_back(r.data);
        return;
    }
    Scene& scene = gameObject().scene();
    for (const PlacedRecord& r : records) {
        GameObject* lamp = scene.Spawn(lampObj, r.data.position, r.data.rotation);
        lampsPositions[r.data.id] = &lamp->transform();
        // The id is handed over through an interface found by dynamic_cast, so the registry does
        // not depend on the lamp's class.
        for (const auto& c : lamp->components())
            if (auto* saved = dynamic_cast<SavedPlacedObject*>(c.get())) saved->SetExistedID(r.data.id);
    }
}

void PlacedLampsManager::SaveLamps() {
    std::vector<LampData> lamps;
    // Positions are read from the live transforms at save time; an entry whose transform is gone
    // is left out.
    for (const auto& [id, t] : lampsPositions)
        if (t) lamps.push_back({id, t->position(), t->rotation()});
    // When an id is both registered and held aside, the registered lamp wins, so it is written
    // once.
    for (const LampData& l : unplaced_)
        if (!lampsPositions.contains(l.id)) lamps.push_back(l);
    PlacedObjectsFile::SaveLamps(savePath, lamps);
}

}  // namespace loam::game
