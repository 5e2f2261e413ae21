#pragma once
// The registry of poured-soil markers (pouredObjData.json): every buried marker's transform by
// soil kind and id. A new marker registers itself (the file is rewritten at once), a dug-out one
// removes itself; at scene start the saved markers are placed again, once, with their ids and
// soils, without writing the file. Markers come from a pool: a dug-out (hidden) marker is used
// again for the next one.
//
// Bad files and records: see PlacedObjectsFile (a marker of a soil value outside OreType is kept
// in the file, not restored).
#include <filesystem>
#include <map>
#include <string>

#include "engine/core/Scene.h"
#include "game/configs/OreType.h"
#include "game/utils/Singleton.h"
#include "game/world/ObjectPool.h"
#include "game/world/TypedPlacedRegistry.h"

namespace loam::game {

class PouredPieceOfSoilScript;

class PlacedPouredPiecesOfSoilManager : public Singleton<PlacedPouredPiecesOfSoilManager> {
    LOAM_COMPONENT(PlacedPouredPiecesOfSoilManager)
public:
    // The marker template (carries PouredPieceOfSoilScript), set in the scene.
    ObjectTemplate Obj;
    // Hidden markers made at scene start, to take from while playing.
    int prewarmCount = 16;

    std::map<OreType, std::map<std::string, Ref<Transform>>>& objsPositions() { return registry_.objects; }
    const std::filesystem::path& savePath() const { return registry_.savePath; }

    // Registers (or replaces) the marker under (itemType, identifier) and saves.
    void AddNewObject(OreType itemType, Transform* newObj, const std::string& identifier);
    // Logs, then removes and saves when the id is registered under that soil.
    void RemoveObj(OreType itemType, const std::string& identifier);

    // A hidden marker at the place, from the pool (the caller sets it up and shows it).
    GameObject* TakeMarker(Vector3 position, Quaternion rotation);

    void LoadObjs();
    void SaveObjs();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void PlaceSavedObjs(const std::vector<PlacedRecord>& records);

    TypedPlacedRegistry<OreType> registry_;
    ObjectPool pool_;
    bool loaded_ = false;
};

}  // namespace loam::game
