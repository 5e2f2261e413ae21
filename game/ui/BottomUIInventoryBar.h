#pragma once
// The tool bar: the shovel's slot and a row of item slots that mirror the first slots of the bag's
// window. Tapping a tool's slot chooses it for the hand; tapping a find says only tools can be held;
// the shovel's slot chooses the shovel. The highlight is on the shovel or on exactly one item slot.
//
// The hand itself belongs to the item holder: the bar raises `itemToHoldChosen` (the chosen item,
// none for the shovel) and the holder follows. The bar follows the window's layout: after every
// layout save it shows the slots again and keeps the chosen tool while its item is still in the
// bag (it goes back to the shovel only when the item left). Main thread.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/configs/TreasureData.h"
#include "game/utils/Singleton.h"

namespace loam::game {

class BottomUIInventoryBarScript;

class BottomInventoryToolBarSlotScript : public Component {
    LOAM_COMPONENT(BottomInventoryToolBarSlotScript)
public:
    Ref<Image> itemIcon;
    Ref<Button> button;
    Ref<Text> itemNameText;
    Ref<GameObject> highlightFrame;
    Ref<GameObject> mainPanel;
    std::optional<TreasureData> itemData;

    void SetUpSlot(const TreasureData& data);
    void ClearSlot();
    void HighlightButton(bool highlight);
    void OnButtonClick();

protected:
    void OnCreate() override;
};

class UIShovelSlotScript : public Component {
    LOAM_COMPONENT(UIShovelSlotScript)
public:
    Ref<GameObject> highlightObj;
    void HighLightSlot(bool highLight);
};

class BottomUIInventoryBarScript : public Singleton<BottomUIInventoryBarScript> {
    LOAM_COMPONENT(BottomUIInventoryBarScript)
public:
    Ref<UIShovelSlotScript> shovelSlotScript;
    std::vector<Ref<BottomInventoryToolBarSlotScript>> slots;
    std::optional<TreasureData> curChoosedItem;  // none: the shovel
    Ref<BottomInventoryToolBarSlotScript> lastClickedSlot;

    void RefreshAllSlots();
    void ChooseAnotherItemToHold(const TreasureData& item, BottomInventoryToolBarSlotScript* clickedButton);
    void ChooseShovel();
    void HighlightNeededSlot();

    // The item now chosen for the hand (none: the shovel).
    static Event<const TreasureData*>& itemToHoldChosen();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void FollowLayout();
};

}  // namespace loam::game
