#include "game/ui/OrdersPanelButtonScript.h"

#include "game/ui/OrdersPanelScript.h"

namespace loam::game {

void OrdersPanelButtonScript::OnStart() {
    StartTask(FollowOrders());
}

void OrdersPanelButtonScript::OnEnable() {
    // Deactivation stopped the check; the first start is OnStart's.
    if (started()) StartTask(FollowOrders());
}

Task OrdersPanelButtonScript::FollowOrders() {
    for (;;) {
        OrdersPanelScript* panel = OrdersPanelScript::Instance();
        if (indicator) indicator->SetActive(panel && panel->isAnyOrderCompleted());
        co_await Wait(kCheckInterval);
    }
}

}  // namespace loam::game
