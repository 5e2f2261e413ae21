#pragma once
// The bag: what the player carries, a count per item type limited by weight. Treasures are picked
// up into it, crafted items are added, the inventory window drags items in and out one at a time,
// the computer sells its whole content. Soil never enters it.
//
// Room: one rule for every way in (pick-up, drag, targeting's offer): `n` items of catalogue
// weight `w` fit when curWeight + n × w ≤ MaxWeight (HasRoomFor). A refused add changes nothing.
// The gate key is never carried: picking it up records it with PlayerKeyManager.
//
// Storage: "inventory.json" in the persistent data directory (InventoryData), rewritten whole
// after every change of content, read at scene start. A damaged file is kept as
// "inventory.json.corrupt" and the last good copy is used (SaveFile); entries naming no item
// type, or with a count of 0 or less, are skipped with a warning; an item type named twice is
// counted once with the counts added up.
//
// Capacity: 15 until the upgrades manager sets the bag level's value (SetUpNewMaxWeight); it is
// not stored here. Weights and counts are integers; sums saturate at the int range.
//
// Notifications (refresh only; the bag's state never depends on them): `contentChanged` after
// every change of content, weight or capacity; `windowRebuildRequested` after a pick-up, with the
// new content, for the inventory window to rebuild itself. Main thread.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/storage/JsonRecord.h"
#include "game/configs/ItemType.h"
#include "game/configs/TreasuresConfig.h"
#include "game/utils/ItemCountMap.h"
#include "game/utils/Singleton.h"

namespace loam::game {

class TreasureScript;

class PlayerInventoryScript : public Singleton<PlayerInventoryScript> {
    LOAM_COMPONENT(PlayerInventoryScript)
public:
    static constexpr int kInitialMaxWeight = 15;

    // One line of the bag's save file: an item type by its enumeration name and a count.
    struct TreasureEntry {
        std::string treasureType;
        int quantity = 0;

        TreasureEntry() = default;
        TreasureEntry(ItemType type, int count);
        bool operator==(const TreasureEntry&) const = default;
    };
    // The bag's save record: one entry per map entry, in the map's order.
    struct InventoryData {
        std::vector<TreasureEntry> collectedTreasures;

        InventoryData() = default;
        explicit InventoryData(const ItemCountMap& map);
    };

    // Contents, in the order the types entered the bag. Change it only through the operations
    // below, which keep the weight and the file in step.
    ItemCountMap collectedTreasures;
    // Source of each item type's weight; set in the scene, else the shared asset.
    std::shared_ptr<const TreasuresConfig> treasuresConfig;
    // Set at scene start: the persistent data directory joined with "inventory.json".
    std::filesystem::path saveFilePath;

    int MaxWeight() const { return maxWeight_; }
    int curWeight() const { return curWeight_; }

    // The room rule: true when `addedWeight` more fits (curWeight + addedWeight ≤ MaxWeight).
    bool HasRoomForWeight(long long addedWeight) const;
    // `number` items of that type, at their catalogue weight.
    bool HasRoomFor(ItemType type, int number) const;
    // One item of weight `itemWeight`: the same rule.
    bool CheckIsThereEnoughSpeceForItem(int itemWeight) const { return HasRoomForWeight(itemWeight); }

    // Picks `number` of the treasure's item up. The gate key is recorded with PlayerKeyManager
    // (and its message shown) instead of being carried. Otherwise refused, with the log
    // "Not Enough Space In The Bag!" and nothing changed, when it does not fit; when it fits the
    // item is added, "Your bag is full" is shown if the bag is now exactly full, the file is
    // saved and the window is asked to rebuild. True when the item was taken (or the key recorded).
    bool AddTreasureToInventory(const TreasureScript& treasureScript, int number);
    // The same add for an item of that type (a window's slot, crafting): the same room rule; the
    // window is not asked to rebuild (it made the change). True when added.
    bool AddTreasureToInventoryByDragging(ItemType itemType, int number);
    // Takes `number` of that type out; an entry that drops to 0 or less is removed. A type the bag
    // does not hold logs "There is no such treasure in inventory". Saves in both cases.
    void RemoveTreasureToInventoryByDragging(ItemType itemType, int number);
    // Empties the bag (the sale at the computer) and saves.
    void EmptyInventory();

    void SaveInventory();
    void LoadInventory();

    // Sets the capacity (the upgrades manager). Nothing else changes: the content stays, even when
    // it now weighs more than the capacity (then nothing more fits until items leave).
    void SetUpNewMaxWeight(int newMaxWeight);

    // The catalogue weight of one item of that type (0 without a catalogue entry).
    int GetTreasureWeight(ItemType type) const;

    // Class-wide events, so that a window or gauge may subscribe before the bag exists; subscribers
    // unsubscribe when they are destroyed.
    static inline Event<> contentChanged;
    static inline Event<const ItemCountMap&> windowRebuildRequested;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    bool AddItems(ItemType type, long long addedWeight, int number);
    void CalculateCurrentWeight();
    void WarnWhenOverCapacity() const;
    const TreasuresConfig& catalogue() const;

    int maxWeight_ = kInitialMaxWeight;
    int curWeight_ = 0;
    bool capacitySet_ = false;  // the over-capacity warning waits for the level's capacity
};

void to_json(Json& j, const PlayerInventoryScript::TreasureEntry& v);
void from_json(const Json& j, PlayerInventoryScript::TreasureEntry& v);
void to_json(Json& j, const PlayerInventoryScript::InventoryData& v);
void from_json(const Json& j, PlayerInventoryScript::InventoryData& v);

}  // namespace loam::game
