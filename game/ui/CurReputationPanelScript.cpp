#include "game/ui/CurReputationPanelScript.h"

#include <fmt/format.h>

#include "game/managers/ReputationManager.h"

namespace loam::game {

void CurReputationPanelScript::OnStart() {
    if (IsDuplicate()) return;
    RefreshPanel();
}

void CurReputationPanelScript::RefreshPanel() {
    ReputationManager* reputation = ReputationManager::Instance();
    if (!reputation) return;
    if (sliderImage) sliderImage->fillAmount = reputation->curPercentOfNeededReputetion();
    if (reputationText) reputationText->text = fmt::format("LVL {0}", reputation->CurrentReputtionLVL() + 1);
}

}  // namespace loam::game
