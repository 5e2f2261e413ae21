/*
 * Keeps the item counts, their total weight and the save file in step. Pick-ups and drags meet in
 * AddItems, which checks room, changes the map, recomputes the weight, saves and then raises the
 * event; removal and emptying end in the same save and event. Weight is derived from the map and
 * the catalogue, so it has to be recalculated after each change of content. At scene start the
 * file is read into a separate record and copied entry by entry, which lets bad entries be dropped
 * without losing the others.
 */
#include "game/player/PlayerInventoryScript.h"

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "engine/storage/SaveFile.h"
#include "game/configs/ConfigAssets.h"
#include "game/configs/EnumTraits.h"
#include "game/player/PlayerKeyManager.h"
#include "game/utils/PlayerNotices.h"
#include "game/utils/SaveFiles.h"
#include "game/utils/StrictJson.h"
#include "game/world/TreasureScript.h"

namespace loam::game {
namespace {

constexpr const char* kNoSpace = "Not Enough Space In The Bag!";
constexpr const char* kBagFull = "Your bag is full";
constexpr const char* kKeyFound = "Now you can open the passage to the LEVEL 2 area.";

// Brings a 64-bit sum back into the int range, so oversized counts and weights stop at the limit
// instead of wrapping to the opposite sign.
int Saturated(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace

// The type is saved as text, which LoadInventory turns back into a value with EnumFromName.
PlayerInventoryScript::TreasureEntry::TreasureEntry(ItemType type, int count)
    : treasureType(EnumNameOrNumber(type)), quantity(count) {}

PlayerInventoryScript::InventoryData::InventoryData(const ItemCountMap& map) {
    for (const auto& [type, count] : map)
        collectedTreasures.emplace_back(type, count);
}

void to_json(Json& j, const PlayerInventoryScript::TreasureEntry& v) {
    j = Json::object();
    j["treasureType"] = v.treasureType;
    j["quantity"] = v.quantity;
}

// Strict about types: a name that is not a string or a count that is not an integer within the
// int range makes the whole file count as damaged (kept as .corrupt, the backup used).
void from_json(const Json& j, PlayerInventoryScript::TreasureEntry& v) {
    v.treasureType = StrictJson::String(j, "an inventory entry", "treasureType");
    v.quantity = StrictJson::Int(j, "an inventory entry", "quantity");
}

void to_json(Json& j, const PlayerInventoryScript::InventoryData& v) {
    j = Json::object();
    j["collectedTreasures"] = v.collectedTreasures;
}

void from_json(const Json& j, PlayerInventoryScript::InventoryData& v) {
    v.collectedTreasures = StrictJson::Array(j, "InventoryData", "collectedTreasures")
                               .get<std::vector<PlayerInventoryScript::TreasureEntry>>();
}

void PlayerInventoryScript::OnCreate() {
    Singleton::OnCreate();
    if (IsDuplicate()) return;
    // Resolved at creation because OnStart already needs the weights; a catalogue set in the scene
    // takes precedence.
    if (!treasuresConfig) treasuresConfig = ConfigAssets::Get<TreasuresConfig>();
}

void PlayerInventoryScript::OnStart() {
    if (IsDuplicate()) return;
    saveFilePath = SaveFiles::PathOf(SaveFiles::Inventory);
    LoadInventory();
    // LoadInventory returns without weighing when the file is missing or from a newer version, so
    // the weight is settled here whatever the outcome, before subscribers hear of it.
    CalculateCurrentWeight();
    contentChanged.Invoke();
}

const TreasuresConfig& PlayerInventoryScript::catalogue() const {
    // Static because the function returns a reference, which must stay valid after the call when
    // no catalogue is set.
    static const TreasuresConfig kEmpty;
    return treasuresConfig ? *treasuresConfig : kEmpty;
}

int PlayerInventoryScript::GetTreasureWeight(ItemType type) const {
    return catalogue().WeightOf(type);
}

bool PlayerInventoryScript::HasRoomForWeight(long long addedWeight) const {
    // Added in 64 bits so that a large request cannot overflow and appear to fit. With capacity 15
    // and weight 12, an added 3 fits exactly and 4 is refused.
    return static_cast<long long>(curWeight_) + addedWeight <= maxWeight_;
}

bool PlayerInventoryScript::HasRoomFor(ItemType type, int number) const {
    return HasRoomForWeight(static_cast<long long>(number) * GetTreasureWeight(type));
}

bool PlayerInventoryScript::AddTreasureToInventory(const TreasureScript& treasureScript, int number) {
    const ItemType type = treasureScript.TreasureType();
    // Handled before the number and room checks, so a full bag does not block the key; neither the
    // map nor the bag's file is touched.
    if (type == ItemType::KalitkaKey) {
        if (auto* keys = PlayerKeyManager::Instance()) keys->KeyWasFound();
        PlayerNotices::ShowKey(true, kKeyFound, 0);
        return true;
    }
    if (!AddItems(type, static_cast<long long>(number) * treasureScript.TreasureWeight(), number))
        return false;
    windowRebuildRequested.Invoke(collectedTreasures);
    return true;
}

bool PlayerInventoryScript::AddTreasureToInventoryByDragging(ItemType itemType, int number) {
    return AddItems(itemType, static_cast<long long>(number) * GetTreasureWeight(itemType), number);
}

// The shared add. `addedWeight` serves the room check alone; the stored weight is recomputed from
// the catalogue afterwards.
bool PlayerInventoryScript::AddItems(ItemType type, long long addedWeight, int number) {
    // Must come before the room check: a negative number makes the added weight negative, which
    // would pass as fitting.
    if (number <= 0 || type == ItemType::None) {
        Log::Warning(
            "Refused to add {0} × {1} to the bag: only a positive number of a real item can be added", number,
            EnumNameOrNumber(type));
        return false;
    }
    if (!HasRoomForWeight(addedWeight)) {
        Log::Info(kNoSpace);
        return false;
    }
    collectedTreasures.Set(type,
                           Saturated(static_cast<long long>(collectedTreasures.CountOf(type)) + number));
    // Needed before the full test, which looks at the new total. At capacity 15 and weight 13, an
    // item of weight 2 shows the notice, while one of weight 1 leaves 14 and shows none.
    CalculateCurrentWeight();
    if (curWeight_ == maxWeight_) PlayerNotices::Show(kBagFull, 0);
    SaveInventory();
    contentChanged.Invoke();
    return true;
}

void PlayerInventoryScript::RemoveTreasureToInventoryByDragging(ItemType itemType, int number) {
    if (collectedTreasures.Contains(itemType)) {
        // Taking 5 out of 3 gives -2, so the entry is removed and no count of 0 or less stays in
        // the map.
        const long long left = static_cast<long long>(collectedTreasures.CountOf(itemType)) - number;
        if (left <= 0) {
            collectedTreasures.Remove(itemType);
        } else {
            collectedTreasures.Set(itemType, Saturated(left));
        }
    } else {
        Log::Info("There is no such treasure in inventory");
    }
    CalculateCurrentWeight();
    SaveInventory();
    contentChanged.Invoke();
}

void PlayerInventoryScript::EmptyInventory() {
    collectedTreasures.Clear();
    curWeight_ = 0;
    SaveInventory();
    contentChanged.Invoke();
}

void PlayerInventoryScript::SetUpNewMaxWeight(int newMaxWeight) {
    maxWeight_ = newMaxWeight;
    // Set before the check below, which stays silent until then. A saved bag weighing 40 is thus
    // not reported against the initial 15 when the upgrade level is about to allow 50.
    capacitySet_ = true;
    WarnWhenOverCapacity();
    contentChanged.Invoke();
}

void PlayerInventoryScript::CalculateCurrentWeight() {
    long long total = 0;
    // The map is public, so a count of 0 or less could be put there directly; skipping it keeps
    // such an entry from lowering the total.
    for (const auto& [type, count] : collectedTreasures)
        if (count > 0) total += static_cast<long long>(GetTreasureWeight(type)) * count;
    curWeight_ = Saturated(total);
}

void PlayerInventoryScript::WarnWhenOverCapacity() const {
    if (capacitySet_ && curWeight_ > maxWeight_)
        Log::Warning(
            "The bag holds {0} units of weight, more than its capacity of {1}: nothing more fits until "
            "items are taken out",
            curWeight_, maxWeight_);
}

void PlayerInventoryScript::SaveInventory() {
    // Covers a save requested before OnStart has set the path.
    if (saveFilePath.empty()) saveFilePath = SaveFiles::PathOf(SaveFiles::Inventory);
    if (SaveFile::Save(saveFilePath, InventoryData(collectedTreasures))) Log::Info("Inventory Saved");
}

void PlayerInventoryScript::LoadInventory() {
    if (saveFilePath.empty()) saveFilePath = SaveFiles::PathOf(SaveFiles::Inventory);
    // Filled apart from the live map, so the bag's content is untouched until the load status is
    // known.
    InventoryData data;
    switch (SaveFile::Load(saveFilePath, data)) {
        case LoadStatus::Missing:
            Log::Info("No saved inventory found.");
            return;
        case LoadStatus::Corrupt:  // logged and kept as .corrupt by SaveFile; the bag starts empty
            collectedTreasures.Clear();
            CalculateCurrentWeight();
            return;
        case LoadStatus::NewerVersion:  // logged; the file is kept and never written this run
            return;
        case LoadStatus::Loaded:
        case LoadStatus::RecoveredFromBackup:
            break;
    }
    // Loading replaces the content; without this a second load would add the saved counts to those
    // already held.
    collectedTreasures.Clear();
    for (const TreasureEntry& entry : data.collectedTreasures) {
        const auto type = EnumFromName<ItemType>(entry.treasureType);
        // None is tested separately because it is a value of the enumeration, yet not something
        // the bag can hold.
        if (!type || *type == ItemType::None) {
            Log::Warning("inventory.json: \"{0}\" is not an item type; that entry ({1}) is skipped",
                         entry.treasureType, entry.quantity);
            continue;
        }
        if (entry.quantity <= 0) {
            Log::Warning("inventory.json: {0} has a count of {1}; that entry is skipped", entry.treasureType,
                         entry.quantity);
            continue;
        }
        if (collectedTreasures.Contains(*type))
            Log::Warning("inventory.json: {0} is listed more than once; the counts are added up",
                         entry.treasureType);
        // Adds to what earlier entries gave: the same type listed with 2 and then 3 ends as 5.
        collectedTreasures.Set(
            *type, Saturated(static_cast<long long>(collectedTreasures.CountOf(*type)) + entry.quantity));
    }
    CalculateCurrentWeight();
    WarnWhenOverCapacity();
    Log::Info("Inventory Loaded");
}

}  // namespace loam::game
