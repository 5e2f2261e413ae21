#include "game/ui/NotificationsManager.h"

#include "game/managers/TutorialManager.h"
#include "game/utils/PlayerNotices.h"

namespace loam::game {

void NotificationsManager::OnCreate() {
    Singleton::OnCreate();
    if (IsDuplicate()) return;
    PlayerNotices::banner().Subscribe(
        [this](const std::string& text, float displayTime) { ShowNotificationPanel(text, displayTime); },
        this);
    TutorialManager::notificationRequested.Subscribe(
        [this](const std::string& text, float seconds) { ShowNotificationPanel(text, seconds); }, this);
}

void NotificationsManager::OnDestroy() {
    PlayerNotices::banner().UnsubscribeAll(this);
    TutorialManager::notificationRequested.UnsubscribeAll(this);
    Singleton::OnDestroy();
}

void NotificationsManager::ShowNotificationPanel(const std::string& notificationText, float displayTime) {
    if (notificationPanelScript)
        notificationPanelScript->SetUpNewNotificationPanel(notificationText, displayTime);
}

}  // namespace loam::game
