#pragma once
// The upgrades window, opened at the upgrades table: the three upgrade panels and the two refill
// panels, and the player's money. The money label counts towards the money in a short glide (a
// purchase is seen to take it). Every opening and every purchase redraws all panels from the
// managers. Main thread.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/ShopPanels.h"
#include "game/utils/Singleton.h"

namespace loam::game {

class ParameterUpgradesManager;

class UpgradesPanelManager : public Singleton<UpgradesPanelManager> {
    LOAM_COMPONENT(UpgradesPanelManager)
public:
    Ref<GameObject> windowPanel;
    Ref<Text> curMoneyText;
    Ref<ParameterUpgradePanelScript> shovelUpgradePanel;
    Ref<ParameterUpgradePanelScript> batteryUpgradePanel;
    Ref<ParameterUpgradePanelScript> inventoryUpgradePanel;
    Ref<RefillBatteryPanelScript> refillBatteryPanelScript;
    Ref<RefillHealthPanelScript> refillHealthPanelScript;

    void ShowPanel(bool show);
    void UpdatePanels();
    // The money shown by the label now (gliding towards the money).
    float shownMoney() const { return shownMoney_; }

public:  // hooks (public so the engine sees which ones a type has)
    void OnStart() override;
    void OnDestroy() override;
    void Update() override;

private:
    float shownMoney_ = 0;
    bool moneyShown_ = false;
};

}  // namespace loam::game
