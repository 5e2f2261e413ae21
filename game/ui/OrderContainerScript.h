#pragma once
// One order card of the orders panel: the customer's picture, the wanted soil
// ("Dig up and sell 12 m<sup>3</sup> of Gold", rich text), the customer's text, both rewards, a
// progress bar, and the completed overlay (with the collect button) once the order is filled.
// The collect button calls CollectReward (bound by the card's template).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/configs/OrderData.h"
#include "game/managers/ChosenOrderData.h"

namespace loam::game {

class OrderContainerScript : public Component {
    LOAM_COMPONENT(OrderContainerScript)
public:
    static constexpr const char* kOrderTextFormat = "Dig up and sell {0} m<sup>3</sup> of {1}";

    // Set in the scene (the card's template).
    Ref<Image> customerIconImage;
    Ref<Text> orderText;
    Ref<Text> orderDescriptionText;
    Ref<Text> moneyRewardText;
    Ref<Text> reputationRewardText;
    Ref<Slider> progressSlider;  // 0 to 1
    Ref<GameObject> orderCompletedPanel;
    // The order shown: its pool entry and its progress.
    OrderData orderData;
    ChosenOrderData chosenOrderData;

    bool isOrderCompleted() const { return isOrderCompleted_; }

    // Shows the order. A pool entry without a customer picture keeps the card's current picture.
    void SetUpContainer(const OrderData& order, const ChosenOrderData& chosenOrder);
    // Collects the shown order's reward (OrdersManager).
    void CollectReward();

private:
    bool isOrderCompleted_ = false;
};

}  // namespace loam::game
