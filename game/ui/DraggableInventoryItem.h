#pragma once
// One item's card in an item window: shows the item and is dragged between slots. While dragged
// it sits on top of its window, follows the finger at once, stops catching the pointer (so the
// drop reaches the slot under it) and lights up the slot it would land in. When the drag ends it
// goes back under its slot, wherever that now is, and slides into place (a refused or missed drop
// slides it home). Main thread.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Text.h"
#include "game/configs/ItemType.h"
#include "game/configs/TreasureData.h"

namespace loam::game {

class InventorySlotScript;

class DraggableInventoryItem : public Component,
                               public BeginDragHandler,
                               public DragHandler,
                               public EndDragHandler {
    LOAM_COMPONENT(DraggableInventoryItem)
public:
    static constexpr float kSlideSeconds = 0.12f;

    ItemType itemType = ItemType::None;
    Ref<Image> itemImage;  // the hit area
    Ref<Image> itemIcon;
    Ref<GameObject> sellIcon;
    Ref<GameObject> craftIcon;
    Ref<Text> nameText;
    TreasureData treasureData;
    Ref<InventorySlotScript> inventorySlot;

    bool isATool() const { return isATool_; }
    bool isUsingInCraft() const { return isUsingInCraft_; }

    void SetUp(const TreasureData& entry);
    void SetNeededIcon();
    // Leaves the old slot (raising its removal), joins the new one and goes under it.
    void ChangeInventorySlot(InventorySlotScript* slot);

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    bool dragging() const { return dragging_; }

private:
    void SlideIntoSlot();
    void HighlightSlotUnder(Vector2 screen);
    bool isATool_ = false;
    bool isUsingInCraft_ = false;
    bool dragging_ = false;
    Ref<InventorySlotScript> highlighted_;
};

}  // namespace loam::game
