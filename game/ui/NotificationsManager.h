#pragma once
// The one door for short messages to the player: forwards to the scene's general banner, also the
// messages that managers raise (TutorialManager::notificationRequested), from its creation.
#include <string>

#include "engine/core/Ref.h"
#include "game/ui/NotificationPanelScript.h"
#include "game/utils/Singleton.h"

namespace loam::game {

class NotificationsManager : public Singleton<NotificationsManager> {
    LOAM_COMPONENT(NotificationsManager)
public:
    Ref<NotificationPanelScript> notificationPanelScript;  // set in the scene

    // displayTime in seconds; 0 means the banner's default. Without a banner, nothing is shown.
    void ShowNotificationPanel(const std::string& notificationText, float displayTime);

protected:
    // Shows the messages that the game's rules raise (the tutorial's, PlayerNotices::banner)
    // while it lives.
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace loam::game
