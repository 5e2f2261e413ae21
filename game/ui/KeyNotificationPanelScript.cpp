/*
 * Turns each message raised on PlayerNotices::keyBanner into an icon choice followed by a banner
 * slide. The subscription is tagged with `this`, which lets OnDestroy drop it before the base
 * class goes down.
 */
#include "game/ui/KeyNotificationPanelScript.h"

#include "game/utils/PlayerNotices.h"

namespace loam::game {

void KeyNotificationPanelScript::OnCreate() {
    NotificationBanner::OnCreate();
    // A duplicate instance does not subscribe, so one key message is not handled by two banners.
    if (IsDuplicate()) return;
    PlayerNotices::keyBanner().Subscribe(
        [this](bool keyWasFound, const std::string& text, float displayTime) {
            SetUpNewNotificationPanel(
                keyWasFound ? TypeOfKeyNotification::KeyWasFound : TypeOfKeyNotification::FindKey, text,
                displayTime);
        },
        this);
}

void KeyNotificationPanelScript::OnDestroy() {
    PlayerNotices::keyBanner().UnsubscribeAll(this);
    NotificationBanner::OnDestroy();
}

void KeyNotificationPanelScript::SetUpNewNotificationPanel(TypeOfKeyNotification type,
                                                           const std::string& notification,
                                                           float newDisplayTime) {
    // The icon is chosen before the slide starts, so the banner comes down with the picture that
    // matches its text.
    if (icon) icon->sprite = type == TypeOfKeyNotification::KeyWasFound ? key : search;
    ShowWithTime(notification, newDisplayTime);
}

}  // namespace loam::game
