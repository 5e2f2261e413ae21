#pragma once
// The game's order and tutorial screens in the main scene: the orders button (top left, with its
// indicator) and the orders window with one card per slot; the tutorial's hint panels; the
// message banner. Widget names are stable (scripts and tests tap them): "OrdersButton",
// "CloseOrdersButton", "OrderCard<slot>" with "CollectButton", "GreetingPanel",
// "LookAtOrdersPanelPanel", "LookAtLeftJoystickPanel", "LookAtRightJoystickPanel",
// "TutorCompletedPanel", "NotificationBanner".
#include "engine/core/Scene.h"

namespace loam::game {
class NotificationPanelScript;
class TutorialManager;
}  // namespace loam::game

namespace loam::content {

struct OrdersUi {
    game::NotificationPanelScript* banner = nullptr;
};

// Builds the screens on a canvas of their own and wires `tutorial`'s panels (its scene arrows are
// set by the caller).
OrdersUi BuildOrdersUi(Scene& scene, game::TutorialManager& tutorial);

}  // namespace loam::content
