#pragma once
// The bag's window: one slot per unit of the bag's capacity (after the shovel's own slot), one
// draggable card per item, locked placeholders up to the largest bag an upgrade can buy, the
// bag's weight and the money. Which item sits in which slot (the slot layout) is kept in its own
// file, "/itemInventorySlots.json" appended to the data directory, and reconciled with the bag
// at every build: items keep the slots the player gave them; layout entries whose item is gone
// become None; items the layout does not place take the first empty slots.
//
// The window is rebuilt whole whenever it opens or the bag asks for it (a pick-up), and at scene
// start. Its slots tell the bag what a drag moved (one item at a time) and, before that, ask the
// bag whether the exchange fits. `layoutSaved` is raised after every write of the layout (the tool
// bar and the craft panel follow it). Main thread.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/storage/JsonRecord.h"
#include "engine/ui/Text.h"
#include "game/configs/ItemType.h"
#include "game/configs/ParametersUpgradeConfig.h"
#include "game/configs/TreasuresConfig.h"
#include "game/utils/ItemCountMap.h"
#include "game/utils/Singleton.h"

namespace loam::game {

class DraggableInventoryItem;
class InventorySlotScript;

class InventoryPanelScript : public Singleton<InventoryPanelScript> {
    LOAM_COMPONENT(InventoryPanelScript)
public:
    static constexpr float kOpenSeconds = 0.16f;

    // The layout's save record: one item type name per slot ("None" for an empty slot).
    struct ItemSlotsData {
        std::vector<std::string> itemInSlots;
        ItemSlotsData() = default;
        explicit ItemSlotsData(const std::vector<ItemType>& layout);
    };

    // Set in the scene.
    Ref<GameObject> mainPanel;
    Ref<GameObject> craftPanel;
    ObjectTemplate computerItemPanelScript;  // one card: an object with a DraggableInventoryItem
    ObjectTemplate inventorySlotObj;         // one slot: an object with an InventorySlotScript
    Ref<Transform> contentTransform;         // the grid
    Ref<Text> totalPriceText;                // the bag's weight
    Ref<Text> currentMoneyText;
    ObjectTemplate fakeInventorySlot;  // a locked placeholder
    ObjectTemplate fakeShovelSlot;     // the shovel's slot, first in the grid
    std::shared_ptr<const TreasuresConfig> treasuresConfig;
    std::shared_ptr<const ParametersUpgradeConfig> upgradesConfig;

    // Built at each set-up.
    std::vector<Ref<InventorySlotScript>> inventorySlots;
    std::vector<Ref<GameObject>> fakeInventorySlots;
    std::vector<Ref<DraggableInventoryItem>> itemsInWindow;
    Ref<GameObject> spawnedFakeShovelInventorySlot;
    // The bag's value at the last set-up: the sum of count × catalogue cost.
    int totalPrice = 0;

    // The layout: entry i names the item type in slot i (None: empty).
    const std::vector<ItemType>& itemInSlots() const { return itemInSlots_; }
    void SetItemInSlots(std::vector<ItemType> layout) { itemInSlots_ = std::move(layout); }

    // Rebuilds slots, cards and labels from the bag's contents and the saved layout.
    void SetUpWindow(const ItemCountMap& collectedTreasures);
    // Shows or hides the window (rebuilt when shown), with the craft panel.
    void TurnPanel(bool turn);
    // The catalogue entry of that type, or none.
    const TreasureData* GetTreasureData(ItemType type) const;
    // How many slots show a card of that type.
    int GetItemCount(ItemType type) const;
    // Takes one item of the type out of the window and the bag (the last slot in grid order that
    // shows it); logs "There is no such item in inventory" and changes nothing when none does.
    void SpendOneObjectOfType(ItemType type);
    // Records a slot's new content and saves the layout.
    void ItemChangedPosition(ItemType itemType, InventorySlotScript* inventorySlot);
    // Sells the whole bag from this window.
    void SellAllItems();

    void LoadItemSlots();
    void SaveItemSlots();
    // Where the layout is kept.
    static std::filesystem::path LayoutPath();

    Event<> layoutSaved;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void ClearSlotsList();
    void SetUpInventorySlotsNumber();
    DraggableInventoryItem* MakeCard(const TreasureData& entry);
    void UpdateWeightText();
    const TreasuresConfig& catalogue();
    int SlotIndex(const InventorySlotScript* slot) const;

    std::vector<ItemType> itemInSlots_;
    std::optional<std::vector<ItemType>> lastSaved_;  // the layout this window last wrote
    bool subscribed_ = false;
};

void to_json(Json& j, const InventoryPanelScript::ItemSlotsData& v);
void from_json(const Json& j, InventoryPanelScript::ItemSlotsData& v);

}  // namespace loam::game
