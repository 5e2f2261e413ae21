/*
 * Fills the buy panel from a tool's data and the player's money, shows or hides it, and answers
 * the buy control with a notice. The balance is read once per SetUpPanel call, so it stays as
 * drawn until the next one; ShowPanel does not refresh it.
 */
#include "game/ui/PaidToolBuyPanelScript.h"

#include <fmt/format.h>

#include "game/managers/CurrencyManager.h"
#include "game/utils/EnumHelper.h"
#include "game/utils/PlayerNotices.h"

namespace loam::game {

void PaidToolBuyPanelScript::SetUpPanel(const PaidToolData& paidToolData) {
    // Without a currency manager the balance reads $0.
    CurrencyManager* money = CurrencyManager::Existing();
    if (Text* t = curMoney.Get()) t->text = fmt::format("${0}", money ? money->CurrentMoney() : 0);
    if (Text* t = toolNameText.Get()) t->text = EnumHelper::GetFormattedEnumName(paidToolData.toolType);
    if (Text* t = toolPriceText.Get()) t->text = fmt::format("${0}", paidToolData.price);
    if (Image* i = toolIconImage.Get()) i->sprite = paidToolData.icon;
}

void PaidToolBuyPanelScript::ShowPanel(bool show) {
    if (GameObject* p = panel.Get()) p->SetActive(show);
}

void PaidToolBuyPanelScript::Buy() {
    PlayerNotices::Show("Not enough money.", 0);
}

}  // namespace loam::game
