#pragma once
// One slot of an item window (the bag's, the chest's): holds at most one card and receives the
// cards dropped on it. The slot is the one place that tells its container what moved, through its
// events, always the removal of the card that leaves before the addition of the card that enters,
// so a swap never needs spare room.
//
// Before a drop changes anything, both containers are asked whether they accept the exchange
// (`acceptsExchange`: the item entering and the one leaving, None for none). A refused drop moves
// nothing and raises nothing; the dragged card slides back to its slot. Two slots of the same
// container (`container`) skip the question: their exchange changes no count. Main thread.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "game/configs/ItemType.h"

namespace loam::game {

class DraggableInventoryItem;

class InventorySlotScript : public Component, public DropHandler {
    LOAM_COMPONENT(InventorySlotScript)
public:
    Ref<DraggableInventoryItem> draggableInventoryItem;

    // Raised when a card enters the slot by a drop, and when the card the slot held leaves it.
    Event<ItemType, int> onTreasureAdd;
    Event<ItemType, int> onTreasureRemove;
    // Raised when a card is put into the slot, and with None when the slot is emptied.
    Event<ItemType, InventorySlotScript*> onTreasureChangeAddForPositionSaver;
    Event<ItemType, InventorySlotScript*> onTreasureRemoveForPositionSaver;

    // The container behind the slot: identity, and its room test for an exchange. Unset: accepts all.
    const void* container = nullptr;
    std::function<bool(ItemType entering, ItemType leaving)> acceptsExchange;

    // Puts the card (or none) into the slot, raising the events (see the class comment).
    void SetUpInventorySlot(DraggableInventoryItem* card);
    // Puts a freshly made card into the slot while a window is built: no event is raised.
    void SetUpInventoryAtWindowSetUp(DraggableInventoryItem* card);
    // Whether dropping `card` here would be accepted by both containers.
    bool AcceptsDropOf(const DraggableInventoryItem& card) const;

    // Shown while a dragged card is over the slot: where it will land (or that it cannot).
    void SetHighlight(bool on, bool accepted);

    void OnDrop(const PointerEventData& e) override;

private:
    bool highlighted_ = false;
    Color baseColor_ = Color::white();  // the slot's own colour while it is highlighted
};

}  // namespace loam::game
