/*
 * Carries an item's card from slot to slot by drag. The start lifts the card to the root canvas,
 * each move places it and lights the slot beneath, and the end puts it back under inventorySlot.
 * That slot may change through ChangeInventorySlot while the drag is still running; the slide is
 * then left to OnEndDrag.
 */
#include "game/ui/DraggableInventoryItem.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/ui/InventorySlotScript.h"
#include "game/utils/EnumHelper.h"

namespace loam::game {

void DraggableInventoryItem::SetUp(const TreasureData& entry) {
    treasureData = entry;
    itemType = entry.itemType;
    isATool_ = entry.isATool;
    isUsingInCraft_ = entry.isUsingInCarft;
    if (Image* icon = itemIcon.Get()) icon->sprite = entry.treasureIcon;
    if (Text* name = nameText.Get()) name->text = EnumHelper::GetFormattedEnumName(itemType);
    SetNeededIcon();
}

void DraggableInventoryItem::SetNeededIcon() {
    if (GameObject* s = sellIcon.Get()) s->SetActive(!treasureData.isUsingInCarft);
    if (GameObject* c = craftIcon.Get()) c->SetActive(treasureData.isUsingInCarft);
}

void DraggableInventoryItem::ChangeInventorySlot(InventorySlotScript* slot) {
    // The old slot lets go of the card before the new one is recorded.
    if (InventorySlotScript* old = inventorySlot.Get()) old->SetUpInventorySlot(nullptr);
    inventorySlot = slot;
    if (slot) transform().SetParent(&slot->transform(), true);
    // A slide during a drag would pull the card away from the finger.
    if (!dragging_) SlideIntoSlot();
}

void DraggableInventoryItem::SlideIntoSlot() {
    auto* rt = RectTransform::Of(gameObject());
    if (!rt) return;
    // Stops an earlier slide first, so two never move the card at once; this also holds when it is
    // already in place and no new one starts.
    Tweens::Kill(gameObject());
    if (rt->anchoredPosition() == Vector2::zero()) return;
    Tweens::AnchoredPosition(*rt, Vector2::zero(), kSlideSeconds).SetEase(Ease::OutQuad);
}

void DraggableInventoryItem::OnBeginDrag(const PointerEventData& e) {
    dragging_ = true;
    Tweens::Kill(gameObject());
    if (auto* rt = RectTransform::Of(gameObject()))
        if (Canvas* root = rt->rootCanvas()) transform().SetParent(&root->transform(), true);
    transform().SetAsLastSibling();
    if (Image* hit = itemImage.Get()) hit->raycastTarget = false;
    // Places the card and lights the slot at once, without waiting for the first move.
    OnDrag(e);
}

void DraggableInventoryItem::OnDrag(const PointerEventData& e) {
    if (auto* rt = RectTransform::Of(gameObject())) rt->SetScreenPosition(e.position);
    HighlightSlotUnder(e.position);
}

void DraggableInventoryItem::HighlightSlotUnder(Vector2 screen) {
    InventorySlotScript* under = nullptr;
    // The hit may be something inside a slot, such as another card, so the search climbs the
    // parents until it meets a slot. A miss leaves none.
    if (UISystem* ui = UISystem::GetIfExists())
        for (GameObject* go = ui->Raycast(screen); go && !under;
             go = go->transform().parent() ? &go->transform().parent()->gameObject() : nullptr)
            under = go->GetComponent<InventorySlotScript>();
    // Only a slot that was left is switched off; the one still under the pointer is just lit again
    // with its current answer.
    if (InventorySlotScript* was = highlighted_.Get(); was && was != under) was->SetHighlight(false, true);
    if (under) under->SetHighlight(true, under->AcceptsDropOf(*this));
    highlighted_ = under;
}

void DraggableInventoryItem::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
    if (InventorySlotScript* was = highlighted_.Get()) was->SetHighlight(false, true);
    highlighted_ = nullptr;
    // Without this the card could not be picked up a second time.
    if (Image* hit = itemImage.Get()) hit->raycastTarget = true;
    if (InventorySlotScript* slot = inventorySlot.Get()) transform().SetParent(&slot->transform(), true);
    SlideIntoSlot();
}

}  // namespace loam::game
