#pragma once
// The money label: shows the money as "$<amount>". It follows CurrencyManager::moneyChanged from
// its creation (the manager raises it at its scene start and after every change); UpdatePanel
// reads the manager at any other time.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/utils/Singleton.h"

namespace loam::game {

class CurMoneyPanelScript : public Singleton<CurMoneyPanelScript> {
    LOAM_COMPONENT(CurMoneyPanelScript)
public:
    Ref<Text> curMoneyText;  // set in the scene

    void UpdatePanel();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Show(int money);
};

}  // namespace loam::game
