#pragma once
// The general message banner (see NotificationBanner). Set up at creation.
#include <string>

#include "engine/core/Component.h"
#include "game/ui/NotificationBanner.h"

namespace loam::game {

class NotificationPanelScript : public NotificationBanner<Component> {
    LOAM_COMPONENT(NotificationPanelScript)
public:
    // Shows a message; newDisplayTime 0 means the banner's initial display time.
    void SetUpNewNotificationPanel(const std::string& notification, float newDisplayTime);

    void OnCreate() override { SetUpBanner(); }
};

}  // namespace loam::game
