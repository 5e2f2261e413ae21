/*
 * Follows the tool bar's choice event and switches the matching tool on and the others off, with
 * cur_ naming the one that UseToolInHand works. A null item from the event means the shovel.
 */
#include "game/tools/PlayerItemHolderScript.h"

#include "game/ui/BottomUIInventoryBar.h"

namespace loam::game {

void PlayerItemHolderScript::OnCreate() {
    Singleton::OnCreate();
    // A duplicate never subscribes, so its chosen_ stays 0 and OnDestroy has nothing to undo.
    if (IsDuplicate()) return;
    chosen_ = BottomUIInventoryBarScript::itemToHoldChosen().Subscribe([this](const TreasureData* item) {
        if (item)
            ChangeItemInHand(*item);
        else
            ChangeItemInHand();
    });
}

void PlayerItemHolderScript::OnDestroy() {
    if (chosen_) BottomUIInventoryBarScript::itemToHoldChosen().Unsubscribe(chosen_);
    Singleton::OnDestroy();
}

void PlayerItemHolderScript::ChangeItemInHand(const TreasureData& item) {
    // Recorded before the search, so the last item is remembered even when no tool matches it. If
    // several tools share the type, the last in the list is taken.
    last_ = item;
    hasLast_ = true;
    ToolInHandScript* match = nullptr;
    for (auto& t : toolsInHand)
        if (t && t->GetItemType() == item.itemType) match = t.Get();
    if (!match) {
        // No tool for it: the shovel, rather than every tool off and the old one still "in hand".
        ChangeItemInHand();
        return;
    }
    for (auto& t : toolsInHand)
        if (t) t->TurnTool(t.Get() == match);
    cur_ = match;
}

void PlayerItemHolderScript::ChangeItemInHand() {
    for (auto& t : toolsInHand) {
        if (!t) continue;
        const bool shovel = t->GetItemType() == ItemType::None;
        t->TurnTool(shovel);
        if (shovel) cur_ = t;
    }
}

void PlayerItemHolderScript::UseToolInHand() {
    if (cur_) cur_->UseTool();
}

}  // namespace loam::game
