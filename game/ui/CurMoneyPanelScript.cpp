#include "game/ui/CurMoneyPanelScript.h"

#include <fmt/format.h>

#include "game/managers/CurrencyManager.h"

namespace loam::game {

void CurMoneyPanelScript::UpdatePanel() {
    CurrencyManager* currency = CurrencyManager::Instance();
    if (!currency || !curMoneyText) return;
    curMoneyText->text = fmt::format("${0}", currency->CurrentMoney());
}

}  // namespace loam::game
