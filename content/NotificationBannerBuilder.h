#pragma once
// The general message banner of the main scene: a panel that slides down from above the top edge
// of the screen with the game's short messages (NotificationsManager on its canvas), drawn over the
// controls. Widget names: "NotificationBanner", "NotificationPanel", "NotificationText".
#include "engine/core/Scene.h"

namespace loam::content {

void BuildNotificationBanner(Scene& scene);

}  // namespace loam::content
