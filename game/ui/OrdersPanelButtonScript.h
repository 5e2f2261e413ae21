#pragma once
// On the button that opens the orders window: its indicator shows while any order is ready to
// collect, checked every 0.5 s of game time from scene start (so it follows within 0.5 s). The
// check runs while the component is enabled on an active object: it stops at OnDisable (the
// component disabled or its object deactivated) and starts again at the next OnEnable, so there is
// never more than one check.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace loam::game {

class OrdersPanelButtonScript : public Component {
    LOAM_COMPONENT(OrdersPanelButtonScript)
public:
    static constexpr double kCheckInterval = 0.5;  // seconds

    Ref<GameObject> indicator;  // set in the scene

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Task FollowOrders();

    TaskId check_ = 0;  // the running check, 0 while none
};

}  // namespace loam::game
