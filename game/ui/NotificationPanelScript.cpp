/*
 * Hands text and time unchanged to the shared banner, which restarts its slide for each message.
 */
#include "game/ui/NotificationPanelScript.h"

namespace loam::game {

void NotificationPanelScript::SetUpNewNotificationPanel(const std::string& notification,
                                                        float newDisplayTime) {
    ShowWithTime(notification, newDisplayTime);
}

}  // namespace loam::game
