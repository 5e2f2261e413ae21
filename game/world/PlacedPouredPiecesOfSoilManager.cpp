/*
 * Keeps buried soil markers by soil and id, takes them from a pool, and places the saved ones
 * again. OnCreate sets the save path and the pool's template, which OnStart then relies on to
 * prewarm and load. A duplicate singleton skips both steps.
 */
#include "game/world/PlacedPouredPiecesOfSoilManager.h"

#include "engine/core/Application.h"
#include "game/utils/SaveFiles.h"
#include "game/world/PouredPieceOfSoilScript.h"

namespace loam::game {

void PlacedPouredPiecesOfSoilManager::OnCreate() {
    Singleton::OnCreate();
    if (IsDuplicate()) return;
    registry_.savePath = SaveFiles::PathOf(SaveFiles::PouredSoil);
    pool_.SetTemplate(Obj);
}

void PlacedPouredPiecesOfSoilManager::OnStart() {
    if (IsDuplicate()) return;
    pool_.Prewarm(gameObject().scene(), prewarmCount);
    LoadObjs();
}

void PlacedPouredPiecesOfSoilManager::AddNewObject(OreType itemType, Transform* newObj,
                                                   const std::string& identifier) {
    registry_.Add(itemType, newObj, identifier);
}

void PlacedPouredPiecesOfSoilManager::RemoveObj(OreType itemType, const std::string& identifier) {
    registry_.Remove(itemType, identifier);
}

GameObject* PlacedPouredPiecesOfSoilManager::TakeMarker(Vector3 position, Quaternion rotation) {
    // Covers a pool still without a template, for instance when this is called before OnCreate has
    // run.
    if (!pool_.hasTemplate()) pool_.SetTemplate(Obj);
    return pool_.Take(gameObject().scene(), position, rotation);
}

void PlacedPouredPiecesOfSoilManager::LoadObjs() {
    if (loaded_) return;  // the saved markers are placed once per run
    loaded_ = true;
    // Any OreType value passes, since all soils share the one template Obj; this also makes the
    // cast in PlaceSavedObjs valid.
    auto records = registry_.Load([](int t) { return EnumFromInt<OreType>(t).has_value(); });
    PlaceSavedObjs(records);
}

void PlacedPouredPiecesOfSoilManager::PlaceSavedObjs(const std::vector<PlacedRecord>& records) {
    for (const PlacedRecord& r : records) {
        GameObject* marker = TakeMarker(r.data.position, r.data.rotation);
        // One template serves every record, so the loop stops instead of logging the same fault
        // for each.
        if (!marker) {
            Log::Error("pouredObjData.json: no marker template; {0} markers not placed", records.size());
            return;
        }
        const auto ore = static_cast<OreType>(r.type);
        // Filled directly, not through AddNewObject, which would rewrite the file for each
        // restored marker.
        registry_.objects[ore][r.data.id] = &marker->transform();
        marker->SetActive(true);
        if (auto* script = marker->GetComponent<PouredPieceOfSoilScript>())
            script->SetExistedID(r.data.id, ore);
    }
}

void PlacedPouredPiecesOfSoilManager::SaveObjs() {
    registry_.Save();
}

}  // namespace loam::game
