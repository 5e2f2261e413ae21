#pragma once
// The panels of the upgrades window: the three parameter upgrades and the two refills. Each has a
// price text ("Free" at 0 or less, else "${0}"), a buy button usable only when the player can
// afford it and the purchase makes sense, and the button's image for either state. Every purchase
// is one atomic change of the money and what it buys. Main thread.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/configs/ParametersUpgradeConfig.h"
#include "game/configs/UpgradeParameters.h"
#include "game/utils/PriceText.h"

namespace loam::game {

// A buy button with its two looks: the usable one and the greyed one (a picture and its tint).
struct BuyButton {
    Ref<Button> buyButton;
    Ref<Image> buttonImage;
    std::string buttonEnabledSprite = "button";
    std::string buttonDisabledSprite = "button";
    Color enabledColour{0.22f, 0.62f, 0.33f, 1};
    Color disabledColour{0.3f, 0.32f, 0.36f, 1};
    void SetUsable(bool usable);
    bool usable() const { return buyButton && buyButton->interactable; }
};

// One upgradeable parameter: its value now and at the next level, the price, a bar of the levels.
class ParameterUpgradePanelScript : public Component {
    LOAM_COMPONENT(ParameterUpgradePanelScript)
public:
    UpgradeParameters parameterType = UpgradeParameters::Shovel;
    Ref<Slider> upgradeProgressBar;
    Ref<Text> valueChangeText;
    Ref<Text> priceText;
    BuyButton button;

    int curLVL = 0;
    int curValue = 0;
    int newValue = 0;
    int curPrice = 0;
    float neededProgressSliderValue = 0;
    bool isMaxLVL = false;

    // Redraws from the level tables and the manager's level (a stored level beyond the table
    // shows the top). A table of one level shows a full bar.
    void UpgradePanel(const ParametersUpgradeConfig& upgradeConfig, int level);
    // Buys the next level through the upgrades manager (refused at the top and when the money is
    // short); the window redraws in every case.
    void BuyUpdate();

public:                      // hooks (public so the engine sees which ones a type has)
    void Update() override;  // the bar glides to its target
};

// The battery refill: usable when the money covers it and the battery is not full.
class RefillBatteryPanelScript : public Component {
    LOAM_COMPONENT(RefillBatteryPanelScript)
public:
    Ref<Text> priceText;
    BuyButton button;
    int price = 0;
    void UpdateButteryPanel(const ParametersUpgradeConfig& upgradeConfig);
    bool BuyBatteryRefill();
};

// The health refill: usable when the money covers it and health is below its maximum.
class RefillHealthPanelScript : public Component {
    LOAM_COMPONENT(RefillHealthPanelScript)
public:
    Ref<Text> priceText;
    BuyButton button;
    int price = 0;
    void UpdateButteryPanel(const ParametersUpgradeConfig& upgradeConfig);
    bool BuyHealthRefill();
};

}  // namespace loam::game
