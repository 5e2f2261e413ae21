/*
 * Draws the manager's progress and level, both when the change event arrives and when asked
 * through RefreshPanel.
 */
#include "game/ui/CurReputationPanelScript.h"

#include <fmt/format.h>

#include "game/managers/ReputationManager.h"

namespace loam::game {

void CurReputationPanelScript::OnCreate() {
    Singleton::OnCreate();
    // A duplicate neither subscribes here nor refreshes in OnStart.
    if (IsDuplicate()) return;
    ReputationManager::reputationChanged.Subscribe([this](const ReputationManager& r) { Show(r); }, this);
}

void CurReputationPanelScript::OnStart() {
    if (IsDuplicate()) return;
    RefreshPanel();
}

void CurReputationPanelScript::OnDestroy() {
    // The static event can outlive this panel, so the listener capturing this must go first.
    ReputationManager::reputationChanged.UnsubscribeAll(this);
    Singleton::OnDestroy();
}

void CurReputationPanelScript::RefreshPanel() {
    if (ReputationManager* reputation = ReputationManager::Instance()) Show(*reputation);
}

void CurReputationPanelScript::Show(const ReputationManager& reputation) {
    if (sliderImage) sliderImage->fillAmount = reputation.curPercentOfNeededReputetion();
    // The manager's level starts at 0, so level 0 reads "LVL 1".
    if (reputationText) reputationText->text = fmt::format("LVL {0}", reputation.CurrentReputtionLVL() + 1);
}

}  // namespace loam::game
