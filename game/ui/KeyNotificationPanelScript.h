#pragma once
// The gate-key banner: the general banner's slides (see NotificationBanner) with an icon that shows
// `search` for FindKey and `key` for KeyWasFound. A single instance; set up at scene start.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/ui/NotificationBanner.h"
#include "game/ui/TypeOfKeyNotification.h"
#include "game/utils/Singleton.h"

namespace loam::game {

class KeyNotificationPanelScript : public NotificationBanner<Singleton<KeyNotificationPanelScript>> {
    LOAM_COMPONENT(KeyNotificationPanelScript)
public:
    Ref<Image> icon;     // set in the scene
    std::string search;  // sprite (icon name) of the find-the-key message
    std::string key;     // sprite of the key-was-found message

    void SetUpNewNotificationPanel(TypeOfKeyNotification type, const std::string& notification,
                                   float newDisplayTime);

    void OnStart() override {
        if (IsDuplicate()) return;
        SetUpBanner();
    }

protected:
    // Shows the key messages that the game's rules raise (PlayerNotices::keyBanner) while it lives.
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace loam::game
