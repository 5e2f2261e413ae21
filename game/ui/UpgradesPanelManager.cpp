/*
 * Keeps the upgrades window in step with the managers. UpdatePanels pulls the config and the
 * levels and hands them to each panel; it runs on ShowPanel, on levelChanged and when a shop panel
 * asks for it after a click. The money label is separate: Update polls the balance and moves
 * shownMoney_ towards it.
 */
#include "game/ui/UpgradesPanelManager.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "game/managers/CurrencyManager.h"
#include "game/managers/ParameterUpgradesManager.h"

namespace loam::game {

void UpgradesPanelManager::OnStart() {
    ParameterUpgradesManager::levelChanged.Subscribe([this](UpgradeParameters) { UpdatePanels(); }, this);
}

void UpgradesPanelManager::OnDestroy() {
    ParameterUpgradesManager::levelChanged.UnsubscribeAll(this);
    // This override replaces the base hook, so the singleton's own teardown has to be called
    // explicitly.
    Singleton::OnDestroy();
}

void UpgradesPanelManager::ShowPanel(bool show) {
    if (GameObject* w = windowPanel.Get()) w->SetActive(show);
    UpdatePanels();
}

void UpgradesPanelManager::UpdatePanels() {
    ParameterUpgradesManager* upgrades = ParameterUpgradesManager::Existing();
    // Without a manager or its config, the panels keep what they last showed.
    if (!upgrades || !upgrades->upgradeConfig) return;
    const ParametersUpgradeConfig& config = *upgrades->upgradeConfig;
    const std::pair<ParameterUpgradePanelScript*, UpgradeParameters> panels[] = {
        {shovelUpgradePanel.Get(), UpgradeParameters::Shovel},
        {batteryUpgradePanel.Get(), UpgradeParameters::Battery},
        {inventoryUpgradePanel.Get(), UpgradeParameters::Inventory}};
    for (auto [panel, type] : panels)
        if (panel) panel->UpgradePanel(config, upgrades->CurrentLevel(type));
    if (RefillBatteryPanelScript* p = refillBatteryPanelScript.Get()) p->UpdateButteryPanel(config);
    if (RefillHealthPanelScript* p = refillHealthPanelScript.Get()) p->UpdateButteryPanel(config);
}

void UpgradesPanelManager::Update() {
    CurrencyManager* money = CurrencyManager::Existing();
    Text* label = curMoneyText.Get();
    if (!money || !label) return;
    // At 1/60 s a frame the glide covers a fifth of the gap: from 100 towards 50 it shows 90, then
    // 82. The cap of 1 prevents overshooting on long frames.
    const float target = static_cast<float>(money->CurrentMoney());
    if (!moneyShown_) {
        shownMoney_ = target;  // the first frame shows the money as it is
        moneyShown_ = true;
    } else if (shownMoney_ != target) {
        // A quick glide: most of the way in a quarter second, and whole units at the end.
        shownMoney_ += (target - shownMoney_) * std::min(1.0f, Time::deltaTime() * 12);
        if (std::abs(target - shownMoney_) < 1) shownMoney_ = target;
    }
    label->text = fmt::format("${0}", static_cast<long long>(std::lround(shownMoney_)));
}

}  // namespace loam::game
