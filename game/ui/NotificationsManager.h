#pragma once
// Placeholder of the banner manager, which another branch is writing: it only logs the message.
// Replaced whole by that branch's NotificationsManager when it is merged.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "game/utils/Singleton.h"

namespace loam::game {

class NotificationsManager : public Singleton<NotificationsManager> {
    LOAM_COMPONENT(NotificationsManager)
public:
    void ShowNotificationPanel(const std::string& notificationText, float displayTime) {
        Log::Info("Notification ({0} s): {1}", displayTime, notificationText);
    }
};

}  // namespace loam::game
