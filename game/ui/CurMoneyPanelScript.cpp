/*
 * Writes each reported amount into the label from creation to destruction.
 */
#include "game/ui/CurMoneyPanelScript.h"

#include <fmt/format.h>

#include "game/managers/CurrencyManager.h"

namespace loam::game {

void CurMoneyPanelScript::OnCreate() {
    Singleton::OnCreate();
    // A duplicate gets no listener and so never follows the money.
    if (IsDuplicate()) return;
    CurrencyManager::moneyChanged.Subscribe([this](int money) { Show(money); }, this);
}

void CurMoneyPanelScript::OnDestroy() {
    // The event is static and can outlive the label, while the listener captures this.
    CurrencyManager::moneyChanged.UnsubscribeAll(this);
    Singleton::OnDestroy();
}

void CurMoneyPanelScript::UpdatePanel() {
    if (CurrencyManager* currency = CurrencyManager::Instance()) Show(currency->CurrentMoney());
}

void CurMoneyPanelScript::Show(int money) {
    if (curMoneyText) curMoneyText->text = fmt::format("${0}", money);
}

}  // namespace loam::game
