/*
 * Fills one order card from a pool entry and its progress, and keeps copies of both so that a
 * later press of the collect button can hand the shown order to OrdersManager. Widgets that are
 * not set are skipped one by one, so a partial template still shows the rest.
 */
#include "game/ui/OrderContainerScript.h"

#include <fmt/format.h>

#include "game/configs/EnumTraits.h"
#include "game/managers/OrdersManager.h"

namespace loam::game {

void OrderContainerScript::SetUpContainer(const OrderData& order, const ChosenOrderData& chosenOrder) {
    orderData = order;
    chosenOrderData = chosenOrder;
    if (!order.customer_Icon.empty() && customerIconImage) customerIconImage->sprite = order.customer_Icon;
    if (orderText)
        orderText->text =
            fmt::format(kOrderTextFormat, order.NeededNumber, EnumNameOrNumber(order.NeededOre));
    if (orderDescriptionText) orderDescriptionText->text = order.OrderDescription;
    if (moneyRewardText) moneyRewardText->text = fmt::format("+${0}", order.MoneyReward);
    if (reputationRewardText) reputationRewardText->text = fmt::format("+{0}", order.ReputationReward);
    // An order that wants nothing counts as filled (rather than dividing by zero).
    const float progress = chosenOrder.neededSoilNumber > 0
                               ? static_cast<float>(chosenOrder.recievedSoilNumber) /
                                     static_cast<float>(chosenOrder.neededSoilNumber)
                               : 1.0f;
    // With 3 of 12 received the bar stands at 0.25; the casts above keep integer division from
    // turning that into 0.
    if (progressSlider) progressSlider->SetValue(progress);
    // Completion comes from isFilled(), not from the progress value. OrdersPanelScript reads this
    // flag right after the call.
    isOrderCompleted_ = chosenOrder.isFilled();
    if (orderCompletedPanel) orderCompletedPanel->SetActive(isOrderCompleted_);
}

void OrderContainerScript::CollectReward() {
    // A copy: collecting redraws this card, which replaces chosenOrderData during the call.
    const ChosenOrderData order = chosenOrderData;
    if (auto* orders = OrdersManager::Instance()) orders->CollectRewardOnOrderCompliteness(order);
}

}  // namespace loam::game
