/*
 * Draws the order slots as cards each time OrdersManager reports a change. SetUpPanel walks the
 * slots in ascending order, gets a card for each from CardFor, fills or hides it, and gathers one
 * flag that tells whether a shown order is completed. The window's visibility is separate: cards
 * and flag are refreshed while it is closed too, which lets the button's indicator follow.
 */
#include "game/ui/OrdersPanelScript.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/managers/OrdersManager.h"
#include "game/managers/TutorialManager.h"

namespace loam::game {

void OrdersPanelScript::OnCreate() {
    Singleton::OnCreate();
    // A duplicate makes no subscriptions, so it builds no second set of cards.
    if (IsDuplicate()) return;
    OrdersManager::ordersChanged.Subscribe(
        [this](const std::vector<OrderSlot>& slots, const std::vector<OrderData>& pool) {
            SetUpPanel(slots, pool);
        },
        this);
    TutorialManager::ordersWindowCloseRequested.Subscribe([this] { ShowPanel(false); }, this);
}

void OrdersPanelScript::OnDestroy() {
    OrdersManager::ordersChanged.UnsubscribeAll(this);
    TutorialManager::ordersWindowCloseRequested.UnsubscribeAll(this);
    Singleton::OnDestroy();
}

OrderContainerScript* OrdersPanelScript::CardFor(size_t slot) {
    // The cards are reused in slot order; a slot without a card yet (the first refresh, or more
    // slots than before) gets a new one.
    if (slot < containers.size()) return containers[slot].Get();
    // Nothing is added to containers here, so a later refresh tries again; the flag keeps the
    // error from being logged at each refresh.
    if (!orderPanel || !contentTransform) {
        if (!missingTemplateLogged_)
            Log::Error("OrdersPanelScript has no card template or content transform; orders are not shown");
        missingTemplateLogged_ = true;
        return nullptr;
    }
    GameObject* card = gameObject().scene().SpawnLocal(orderPanel, contentTransform.Get());
    card->name = fmt::format("OrderCard{0}", slot);
    auto* container = card->GetComponent<OrderContainerScript>();
    if (!container) Log::Error("The order card template has no OrderContainerScript");
    // The new card lands at index `slot` only because slots are asked for in ascending order. An
    // entry is added even when the component is missing, which keeps the later indices aligned and
    // stops another card from being spawned for this slot.
    containers.emplace_back(container);
    return container;
}

void OrdersPanelScript::SetUpPanel(const std::vector<OrderSlot>& chosenOrders,
                                   const std::vector<OrderData>& ordersPool) {
    bool anyCompleted = false;
    for (size_t slot = 0; slot < chosenOrders.size(); ++slot) {
        OrderContainerScript* card = CardFor(slot);
        if (!card) continue;
        const auto& order = chosenOrders[slot];
        // The slot is tested before its index is read, and the index must lie inside the pool:
        // with 5 entries, 0 to 4 are shown, while -1 and 5 hide the card.
        const bool shown = order && order->indexAtOrdersConfingList >= 0 &&
                           order->indexAtOrdersConfingList < static_cast<int>(ordersPool.size());
        card->gameObject().SetActive(shown);
        if (!shown) continue;
        card->SetUpContainer(ordersPool[order->indexAtOrdersConfingList], *order);
        // Hidden cards were skipped above, so a completed state left from an earlier order does
        // not count.
        anyCompleted = anyCompleted || card->isOrderCompleted();
    }
    isAnyOrderCompleted_ = anyCompleted;
}

void OrdersPanelScript::ShowPanel(bool show) {
    if (panel) panel->SetActive(show);
    if (!show) return;
    TutorialManager* tutorial = TutorialManager::Instance();
    if (tutorial && tutorial->isTutorActive())
        StartTask(tutorial->PlayCurrentTutorialStep(TutorialStepType::GoToOrdersStep));
}

}  // namespace loam::game
