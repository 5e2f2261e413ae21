/*
 * Keeps placed objects' transforms by item type and id, and spawns the saved ones at scene start.
 * OnCreate sets the save path that OnStart's load needs; a duplicate singleton does neither.
 * Changes during play go through registry calls, while loading fills the registry's map directly.
 */
#include "game/world/PlacedObjectsManager.h"

#include "game/utils/SaveFiles.h"
#include "game/world/SavedPlacedObject.h"

namespace loam::game {

void PlacedObjectsManager::OnCreate() {
    Singleton::OnCreate();
    if (IsDuplicate()) return;
    registry_.savePath = SaveFiles::PathOf(SaveFiles::PermanentObjects);
}

void PlacedObjectsManager::OnStart() {
    if (IsDuplicate()) return;
    LoadObjs();
}

void PlacedObjectsManager::AddNewObject(ItemType itemType, Transform* newObj, const std::string& identifier) {
    registry_.Add(itemType, newObj, identifier);
}

void PlacedObjectsManager::RemoveLamp(ItemType itemType, const std::string& identifier) {
    registry_.Remove(itemType, identifier);
}

const PlaceableTemplate* PlacedObjectsManager::TemplateFor(ItemType type) const {
    // An entry with an empty template is passed over, so a later one of the same type can serve.
    for (const PlaceableTemplate& t : Obj)
        if (t.itemType == type && t.objectTemplate) return &t;
    return nullptr;
}

void PlacedObjectsManager::LoadObjs() {
    if (loaded_) return;
    loaded_ = true;
    // This check is what lets PlaceSavedObjs cast r.type and dereference TemplateFor without
    // testing either.
    auto records = registry_.Load([this](int t) {
        auto type = EnumFromInt<ItemType>(t);
        return type && TemplateFor(*type) != nullptr;
    });
    PlaceSavedObjs(records);
}

void PlacedObjectsManager::PlaceSavedObjs(const std::vector<PlacedRecord>& records) {
    Scene& scene = gameObject().scene();
    for (const PlacedRecord& r : records) {
        const auto type = static_cast<ItemType>(r.type);
        GameObject* obj = scene.Spawn(TemplateFor(type)->objectTemplate, r.data.position, r.data.rotation);
        registry_.objects[type][r.data.id] = &obj->transform();
        // SavedPlacedObject is not a Component, so a dynamic_cast on each component finds it.
        for (const auto& c : obj->components())
            if (auto* saved = dynamic_cast<SavedPlacedObject*>(c.get())) saved->SetExistedID(r.data.id);
    }
}

void PlacedObjectsManager::SaveObjs() {
    registry_.Save();
}

}  // namespace loam::game
