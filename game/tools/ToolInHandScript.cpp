/*
 * Supplies the shared end of using a tool: spend one item, then return the bar and the holder to
 * the shovel.
 */
#include "game/tools/ToolInHandScript.h"

#include "game/tools/PlayerItemHolderScript.h"
#include "game/ui/BottomUIInventoryBar.h"
#include "game/ui/InventoryPanelScript.h"

namespace loam::game {

void ToolInHandScript::UseTool() {
    if (toolType != ItemType::None)
        if (auto* panel = InventoryPanelScript::Instance()) panel->SpendOneObjectOfType(toolType);
    BackToShovel();
}

void ToolInHandScript::BackToShovel() {
    if (auto* bar = BottomUIInventoryBarScript::Instance()) bar->ChooseShovel();
    // ChooseShovel raises its event only if an item was chosen, so the holder is also told
    // directly.
    if (auto* holder = PlayerItemHolderScript::Instance()) holder->ChangeItemInHand();
}

void ToolInHandScript::TurnTool(bool turn) {
    isToolActivated = turn;
    gameObject().SetActive(turn);
}

}  // namespace loam::game
