#include "game/ui/NotificationsManager.h"

namespace loam::game {

void NotificationsManager::ShowNotificationPanel(const std::string& notificationText, float displayTime) {
    if (notificationPanelScript)
        notificationPanelScript->SetUpNewNotificationPanel(notificationText, displayTime);
}

}  // namespace loam::game
