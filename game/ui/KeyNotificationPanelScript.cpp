#include "game/ui/KeyNotificationPanelScript.h"

namespace loam::game {

void KeyNotificationPanelScript::SetUpNewNotificationPanel(TypeOfKeyNotification type,
                                                           const std::string& notification,
                                                           float newDisplayTime) {
    if (icon) icon->sprite = type == TypeOfKeyNotification::KeyWasFound ? key : search;
    ShowWithTime(notification, newDisplayTime);
}

}  // namespace loam::game
