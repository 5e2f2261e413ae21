#pragma once
// The orders window: one card per order slot under contentTransform, made from the orderPanel
// template at the first refresh and reused in slot order afterwards. From its creation it follows
// OrdersManager::ordersChanged (SetUpPanel after every refresh) and closes when the tutorial asks
// (TutorialManager::ordersWindowCloseRequested); the window's open and close buttons call
// ShowPanel. Opening it while the tutorial runs starts the tutorial step GoToOrdersStep.
//
// Cards are named "OrderCard<slot>". A free slot (the pool had no order for it) hides its card
// until the slot gets an order again.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/configs/OrderData.h"
#include "game/managers/ChosenOrderListWrapper.h"
#include "game/ui/OrderContainerScript.h"
#include "game/utils/Singleton.h"

namespace loam::game {

class OrdersPanelScript : public Singleton<OrdersPanelScript> {
    LOAM_COMPONENT(OrdersPanelScript)
public:
    // Set in the scene.
    Ref<GameObject> panel;
    Ref<Transform> contentTransform;
    ObjectTemplate orderPanel;  // builds one card: an object with an OrderContainerScript
    // The cards made so far, in slot order.
    std::vector<Ref<OrderContainerScript>> containers;

    // True when at least one shown order is filled.
    bool isAnyOrderCompleted() const { return isAnyOrderCompleted_; }

    void SetUpPanel(const std::vector<OrderSlot>& chosenOrders, const std::vector<OrderData>& ordersPool);
    void ShowPanel(bool show);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    OrderContainerScript* CardFor(size_t slot);
    bool isAnyOrderCompleted_ = false;
    bool missingTemplateLogged_ = false;
};

}  // namespace loam::game
