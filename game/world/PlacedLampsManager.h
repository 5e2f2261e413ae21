#pragma once
// The registry of placed lamps (lampsData.json): every lamp's transform by id. A placed lamp
// registers itself (the file is rewritten at once), a dug-out one removes itself (the file is
// rewritten also when the id was not registered); at scene start the saved lamps are placed
// again, once, each given its id through SavedPlacedObject. Bad files and records: see
// PlacedObjectsFile.
#include <map>
#include <string>

#include "engine/core/Scene.h"
#include "game/utils/Singleton.h"
#include "game/world/PlacedObjectRecords.h"

namespace loam::game {

class PlacedLampsManager : public Singleton<PlacedLampsManager> {
    LOAM_COMPONENT(PlacedLampsManager)
public:
    // The lamp template, set in the scene; without one the saved lamps stay in the file.
    ObjectTemplate lampObj;
    std::map<std::string, Ref<Transform>> lampsPositions;
    std::filesystem::path savePath;

    void AddNewLamp(Transform* newLamp, const std::string& identifier);
    void RemoveLamp(const std::string& identifier);

    void LoadLamps();
    void SaveLamps();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void PlaceSavedLamps(const std::vector<PlacedRecord>& records);

    // Records read while there was no template, written back unchanged.
    std::vector<LampData> unplaced_;
    bool loaded_ = false;
};

}  // namespace loam::game
