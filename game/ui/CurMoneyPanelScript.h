#pragma once
// The money label: shows CurrencyManager's money as "$<amount>". Refreshed by the manager after
// every change and at its scene start.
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
};

}  // namespace loam::game
