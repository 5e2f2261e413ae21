/*
 * Keeps a map of treasure ids to a collected flag, mirrors it in a save file and hides the
 * collected treasures in the scene. At start the file is read into the map first, then the
 * treasures found under the object join the scene's list, and last the collected ones are switched
 * off; the hiding step needs both earlier steps. A later pick-up goes through OnTreasureCollected,
 * which updates the map, saves and then tells subscribers.
 */
#include "game/world/HiddenTreasuresManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/SaveFile.h"
#include "game/utils/SaveFiles.h"

namespace loam::game {

// The vector holds the entries in arrival order and index_ maps an id to its position there.
// Setting a, b, then a again changes entry 0 in place, so the order stays a, b and no id appears
// twice.
void HiddenTreasuresManager::CollectedMap::Set(const std::string& id, bool collected) {
    if (auto it = index_.find(id); it != index_.end()) {
        entries_[it->second].isCollected = collected;
        return;
    }
    // The size is read before the push, so it is the position the new entry is about to take.
    index_.emplace(id, entries_.size());
    entries_.push_back({id, collected});
}

bool HiddenTreasuresManager::CollectedMap::IsCollected(const std::string& id) const {
    auto it = index_.find(id);
    return it != index_.end() && entries_[it->second].isCollected;
}

// Both containers are emptied together; a leftover index would point past the end of the vector.
void HiddenTreasuresManager::CollectedMap::Clear() {
    entries_.clear();
    index_.clear();
}

void HiddenTreasuresManager::OnStart() {
    if (IsDuplicate()) return;
    saveFilePath = SaveFiles::PathOf(SaveFiles::HiddenTreasures);
    Log::Info("Hidden Objects Save Path: {0}", saveFilePath.string());
    LoadTreasures();
    for (TreasureIdentifier* id : gameObject().GetComponentsInChildren<TreasureIdentifier>()) {
        // Compares by object, so a treasure that the scene lists and the child search also finds
        // is added once.
        const bool listed = std::any_of(treasures.begin(), treasures.end(),
                                        [id](const Ref<TreasureIdentifier>& t) { return t.Get() == id; });
        if (!listed) treasures.emplace_back(id);
    }
    TurnOffCollectedTreasures();
}

void HiddenTreasuresManager::LoadTreasures() {
    HiddenTreasuresData data;
    switch (SaveFile::Load(saveFilePath, data)) {
        case LoadStatus::Missing:
            Log::Info("No saved hidden treasures found.");
            return;
        case LoadStatus::Corrupt:  // logged and kept as .corrupt by SaveFile; nothing counts as collected
            collectedTreasures.Clear();
            return;
        case LoadStatus::NewerVersion:  // logged; the file is kept and never written this run
            return;
        case LoadStatus::Loaded:
        case LoadStatus::RecoveredFromBackup:
            break;
    }
    // The loaded entries replace the map instead of merging into it, so a repeated load leaves no
    // stale ids.
    collectedTreasures.Clear();
    for (const TreasureEntry& entry : data.treasures) {
        if (entry.uniqueID.empty()) {
            Log::Warning("hidden_treasures_new.json: an entry without an id is skipped");
            continue;
        }
        collectedTreasures.Set(entry.uniqueID, entry.isCollected);
    }
    Log::Info("Hidden treasures loaded.");
}

void HiddenTreasuresManager::TurnOffCollectedTreasures() {
    for (const Ref<TreasureIdentifier>& id : treasures)
        if (id && collectedTreasures.IsCollected(id->UniqueID())) id->gameObject().SetActive(false);
}

// The map is updated before the save, which writes the whole map, and the event comes last, so
// subscribers that call IsCollected already get true for this id.
void HiddenTreasuresManager::OnTreasureCollected(TreasureIdentifier* treasure) {
    if (!treasure) return;
    collectedTreasures.Set(treasure->UniqueID(), true);
    SaveTreasures();
    if (pickUpSound && pickUpClip) pickUpSound->PlayOneShot(pickUpClip);
    treasureCollected.Invoke(treasure->UniqueID());
}

void HiddenTreasuresManager::SaveTreasures() {
    // OnStart normally sets the path; it is filled in here when a save comes without one.
    if (saveFilePath.empty()) saveFilePath = SaveFiles::PathOf(SaveFiles::HiddenTreasures);
    if (SaveFile::Save(saveFilePath, HiddenTreasuresData{collectedTreasures.entries()}))
        Log::Info("Hidden treasures saved.");
}

}  // namespace loam::game
