#pragma once
// The registry of placeable objects (permanentObjData.json): every placed object's transform by
// item type and id. As the lamps' registry, with one template per item type; a saved record whose
// type has no template here (or is not an ItemType) is kept in the file, not restored. Bad files
// and records: see PlacedObjectsFile.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "game/configs/ItemType.h"
#include "game/utils/Singleton.h"
#include "game/world/TypedPlacedRegistry.h"

namespace loam::game {

struct PlaceableTemplate {
    ItemType itemType = ItemType::None;
    ObjectTemplate objectTemplate;
};

class PlacedObjectsManager : public Singleton<PlacedObjectsManager> {
    LOAM_COMPONENT(PlacedObjectsManager)
public:
    // One template per placeable item type, set in the scene.
    std::vector<PlaceableTemplate> Obj;

    std::map<ItemType, std::map<std::string, Ref<Transform>>>& objsPositions() { return registry_.objects; }
    const std::filesystem::path& savePath() const { return registry_.savePath; }

    void AddNewObject(ItemType itemType, Transform* newObj, const std::string& identifier);
    // The removal of a placeable object (named as the lamps' removal).
    void RemoveLamp(ItemType itemType, const std::string& identifier);

    void LoadObjs();
    void SaveObjs();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    const PlaceableTemplate* TemplateFor(ItemType type) const;
    void PlaceSavedObjs(const std::vector<PlacedRecord>& records);

    TypedPlacedRegistry<ItemType> registry_;
    bool loaded_ = false;
};

}  // namespace loam::game
