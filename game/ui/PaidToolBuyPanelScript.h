#pragma once
// The buy panel of a paid tool on display in the world: its picture, name and price, and the
// player's money. Paid tools are shown with their price but are not for sale yet: the buy control
// answers "Not enough money." and changes nothing. Main thread.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/configs/PaidToolData.h"
#include "game/utils/Singleton.h"

namespace loam::game {

class PaidToolBuyPanelScript : public Singleton<PaidToolBuyPanelScript> {
    LOAM_COMPONENT(PaidToolBuyPanelScript)
public:
    Ref<Text> curMoney;
    Ref<Text> toolNameText;
    Ref<Text> toolPriceText;
    Ref<Image> toolIconImage;
    Ref<GameObject> panel;

    void SetUpPanel(const PaidToolData& paidToolData);
    void ShowPanel(bool show);
    void Buy();
};

}  // namespace loam::game
