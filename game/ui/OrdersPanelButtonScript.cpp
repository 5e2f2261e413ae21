/*
 * Runs a polling task that copies the orders panel's completed flag to the indicator. check_ holds
 * the running task's id, so disabling can stop exactly that task and enabling can start a fresh
 * one.
 */
#include "game/ui/OrdersPanelButtonScript.h"

#include "game/ui/OrdersPanelScript.h"

namespace loam::game {

void OrdersPanelButtonScript::OnStart() {
    check_ = StartTask(FollowOrders());
}

void OrdersPanelButtonScript::OnEnable() {
    // OnDisable stopped the check; the first start is OnStart's.
    if (started()) check_ = StartTask(FollowOrders());
}

void OrdersPanelButtonScript::OnDisable() {
    if (check_ != 0) StopTask(check_);
    check_ = 0;
}

Task OrdersPanelButtonScript::FollowOrders() {
    for (;;) {
        OrdersPanelScript* panel = OrdersPanelScript::Instance();
        // Without an orders panel the indicator is hidden.
        if (indicator) indicator->SetActive(panel && panel->isAnyOrderCompleted());
        co_await Wait(kCheckInterval);
    }
}

}  // namespace loam::game
