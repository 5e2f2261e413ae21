#include "game/ui/InventorySlotScript.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/ui/DraggableInventoryItem.h"

namespace loam::game {
namespace {

ItemType TypeOf(const DraggableInventoryItem* card) {
    return card ? card->itemType : ItemType::None;
}

}  // namespace

void InventorySlotScript::SetUpInventorySlot(DraggableInventoryItem* card) {
    if (card) {
        card->ChangeInventorySlot(this);
        onTreasureChangeAddForPositionSaver.Invoke(card->itemType, this);
    } else {
        onTreasureRemoveForPositionSaver.Invoke(ItemType::None, this);
    }
    // Step one may have emptied this slot (the card came from it).
    if (DraggableInventoryItem* held = draggableInventoryItem.Get())
        onTreasureRemove.Invoke(held->itemType, 1);
    if (card) onTreasureAdd.Invoke(card->itemType, 1);
    draggableInventoryItem = card;
}

void InventorySlotScript::SetUpInventoryAtWindowSetUp(DraggableInventoryItem* card) {
    if (card) card->ChangeInventorySlot(this);
    draggableInventoryItem = card;
}

bool InventorySlotScript::AcceptsDropOf(const DraggableInventoryItem& card) const {
    const InventorySlotScript* source = card.inventorySlot.Get();
    if (source == this) return true;
    if (source && source->container == container) return true;  // a move inside one container
    const ItemType entering = card.itemType, leaving = TypeOf(draggableInventoryItem.Get());
    if (acceptsExchange && !acceptsExchange(entering, leaving)) return false;
    // The card held here goes to the dragged card's old slot: its container must take it.
    if (source && source->acceptsExchange && !source->acceptsExchange(leaving, entering)) return false;
    return true;
}

void InventorySlotScript::SetHighlight(bool on, bool accepted) {
    auto* image = gameObject().GetComponent<Image>();
    if (!image || (!on && !highlighted_)) return;
    if (!highlighted_) baseColor_ = image->color;
    highlighted_ = on;
    // A lighter slot where the card would land; a reddish one where it cannot.
    const Color lit = accepted ? Color{0.36f, 0.55f, 0.4f, 1} : Color{0.6f, 0.25f, 0.25f, 1};
    image->color = on ? lit : baseColor_;
}

void InventorySlotScript::OnDrop(const PointerEventData& e) {
    GameObject* dragged = e.pointerDrag.Get();
    if (!dragged) return;
    auto* card = dragged->GetComponent<DraggableInventoryItem>();
    if (!card) return;
    SetHighlight(false, true);
    if (!AcceptsDropOf(*card)) return;  // the card slides back when its drag ends
    if (DraggableInventoryItem* held = draggableInventoryItem.Get()) {
        // The two cards swap: the held one goes to the dragged card's slot first.
        InventorySlotScript* source = card->inventorySlot.Get();
        card->inventorySlot = nullptr;
        if (source) source->SetUpInventorySlot(held);
    }
    SetUpInventorySlot(card);
}

}  // namespace loam::game
