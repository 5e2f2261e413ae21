/*
 * Shows the bag's layout as a row of slots and keeps the current choice, which the rest of the
 * game learns through itemToHoldChosen. A click on a slot goes to ChooseAnotherItemToHold, and a
 * saved layout goes to FollowLayout, which refills the slots and then keeps or drops the choice.
 * curChoosedItem says what is held and lastClickedSlot which frame is lit; they are separate
 * because a held tool may have no slot in the bar.
 */
#include "game/ui/BottomUIInventoryBar.h"

#include "engine/core/GameObject.h"
#include "game/player/PlayerInventoryScript.h"
#include "game/ui/InventoryPanelScript.h"
#include "game/ui/NotificationsManager.h"
#include "game/utils/EnumHelper.h"

namespace loam::game {

void BottomInventoryToolBarSlotScript::OnCreate() {
    if (Button* b = button.Get()) b->onClick.Subscribe([this] { OnButtonClick(); }, this);
}

void BottomInventoryToolBarSlotScript::SetUpSlot(const TreasureData& data) {
    itemData = data;
    if (Image* icon = itemIcon.Get()) icon->sprite = data.treasureIcon;
    if (Text* name = itemNameText.Get()) name->text = EnumHelper::GetFormattedEnumName(data.itemType);
    if (GameObject* panel = mainPanel.Get()) panel->SetActive(true);
}

void BottomInventoryToolBarSlotScript::ClearSlot() {
    // An empty itemData is also what makes OnButtonClick ignore the slot.
    itemData.reset();
    if (Image* icon = itemIcon.Get()) icon->sprite.clear();
    if (GameObject* frame = highlightFrame.Get()) frame->SetActive(false);
    if (GameObject* panel = mainPanel.Get()) panel->SetActive(false);
}

void BottomInventoryToolBarSlotScript::HighlightButton(bool highlight) {
    if (GameObject* frame = highlightFrame.Get()) frame->SetActive(highlight);
}

void BottomInventoryToolBarSlotScript::OnButtonClick() {
    if (!itemData) return;
    if (!itemData->isATool) {
        if (NotificationsManager* n = NotificationsManager::Existing())
            n->ShowNotificationPanel("You can use only Tool-type objects", 0);
        return;
    }
    if (BottomUIInventoryBarScript* bar = BottomUIInventoryBarScript::Existing())
        bar->ChooseAnotherItemToHold(*itemData, this);
}

void UIShovelSlotScript::HighLightSlot(bool highLight) {
    if (GameObject* h = highlightObj.Get()) h->SetActive(highLight);
}

Event<const TreasureData*>& BottomUIInventoryBarScript::itemToHoldChosen() {
    // Built on first use and independent of the bar instance, so listeners can subscribe before
    // the bar exists.
    static Event<const TreasureData*> event;
    return event;
}

void BottomUIInventoryBarScript::OnStart() {
    if (IsDuplicate()) return;
    if (InventoryPanelScript* window = InventoryPanelScript::Existing())
        window->layoutSaved.Subscribe([this] { FollowLayout(); }, this);
    RefreshAllSlots();
    // Nothing is chosen yet at this point, so this lights the shovel slot without raising the
    // event.
    ChooseShovel();
}

void BottomUIInventoryBarScript::OnDestroy() {
    // The callback captures this bar, so it must be gone from the window's event before the bar
    // is.
    if (InventoryPanelScript* window = InventoryPanelScript::Existing())
        window->layoutSaved.UnsubscribeAll(this);
    Singleton<BottomUIInventoryBarScript>::OnDestroy();
}

void BottomUIInventoryBarScript::RefreshAllSlots() {
    InventoryPanelScript* window = InventoryPanelScript::Existing();
    const std::vector<ItemType> none;
    const std::vector<ItemType>& layout = window ? window->itemInSlots() : none;
    for (size_t i = 0; i < slots.size(); ++i) {
        BottomInventoryToolBarSlotScript* s = slots[i].Get();
        if (!s) continue;
        // A layout shorter than the bar leaves the rest of the bar empty.
        const ItemType t = i < layout.size() ? layout[i] : ItemType::None;
        const TreasureData* data = t == ItemType::None || !window ? nullptr : window->GetTreasureData(t);
        if (data)
            s->SetUpSlot(*data);
        else
            s->ClearSlot();
    }
}

void BottomUIInventoryBarScript::FollowLayout() {
    RefreshAllSlots();
    if (!curChoosedItem) {
        ChooseShovel();
        return;
    }
    // The chosen tool stays in hand while the bag still holds it, in whichever bar slot it now is.
    PlayerInventoryScript* bag = PlayerInventoryScript::Existing();
    const ItemType chosen = curChoosedItem->itemType;
    if (!bag || bag->collectedTreasures.CountOf(chosen) <= 0) {
        ChooseShovel();
        return;
    }
    BottomInventoryToolBarSlotScript* still = lastClickedSlot.Get();
    // The clicked slot is tried first: if two slots show the same type and the second was clicked,
    // the second stays lit. The search from the left runs only when that slot no longer shows the
    // type.
    if (!still || !still->itemData || still->itemData->itemType != chosen) {
        still = nullptr;
        for (auto& s : slots)
            if (s && s->itemData && s->itemData->itemType == chosen) {
                still = s.Get();
                break;
            }
    }
    // Null when the bag has the tool but no bar slot shows it: the tool stays in hand with no slot
    // lit. No event is raised, as the held item has not changed.
    lastClickedSlot = still;
    HighlightNeededSlot();
}

void BottomUIInventoryBarScript::ChooseAnotherItemToHold(const TreasureData& item,
                                                         BottomInventoryToolBarSlotScript* clickedButton) {
    // State is updated before the event, so listeners that read the bar see the new choice. They
    // receive a pointer into curChoosedItem, which the next choice overwrites or resets, so a
    // listener must copy what it wants to keep.
    curChoosedItem = item;
    lastClickedSlot = clickedButton;
    if (UIShovelSlotScript* shovel = shovelSlotScript.Get()) shovel->HighLightSlot(false);
    HighlightNeededSlot();
    itemToHoldChosen().Invoke(&*curChoosedItem);
}

void BottomUIInventoryBarScript::ChooseShovel() {
    lastClickedSlot = nullptr;
    // Read before the reset, so that choosing the shovel twice raises the event once at most.
    const bool changed = curChoosedItem.has_value();
    curChoosedItem.reset();
    if (UIShovelSlotScript* shovel = shovelSlotScript.Get()) shovel->HighLightSlot(true);
    HighlightNeededSlot();
    if (changed) itemToHoldChosen().Invoke(nullptr);
}

void BottomUIInventoryBarScript::HighlightNeededSlot() {
    // With lastClickedSlot null no existing slot compares equal, so this turns all the frames off.
    for (auto& s : slots)
        if (s) s->HighlightButton(s.Get() == lastClickedSlot.Get());
}

}  // namespace loam::game
