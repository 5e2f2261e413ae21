/*
 * Relays messages from two sources, the tutorial's event and PlayerNotices::banner, to one banner
 * through a single handler. Both subscriptions carry `this` as their owner, and OnDestroy uses it
 * to remove them before the base class's own teardown.
 */
#include "game/ui/NotificationsManager.h"

#include "game/managers/TutorialManager.h"
#include "game/utils/PlayerNotices.h"

namespace loam::game {

void NotificationsManager::OnCreate() {
    Singleton::OnCreate();
    // A duplicate stays unsubscribed; otherwise one message would be forwarded twice.
    if (IsDuplicate()) return;
    const auto show = [this](const std::string& text, float seconds) {
        ShowNotificationPanel(text, seconds);
    };
    TutorialManager::notificationRequested.Subscribe(show, this);
    PlayerNotices::banner().Subscribe(show, this);
}

void NotificationsManager::OnDestroy() {
    TutorialManager::notificationRequested.UnsubscribeAll(this);
    PlayerNotices::banner().UnsubscribeAll(this);
    Singleton::OnDestroy();
}

void NotificationsManager::ShowNotificationPanel(const std::string& notificationText, float displayTime) {
    if (notificationPanelScript)
        notificationPanelScript->SetUpNewNotificationPanel(notificationText, displayTime);
}

}  // namespace loam::game
