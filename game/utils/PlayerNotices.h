#pragma once
// The messages that the game's rules show the player in the banners: raised here by managers and
// world objects, shown by whatever banner subscribes (game/ui's NotificationsManager and
// KeyNotificationPanelScript). The rules never depend on a banner being there: a message without
// subscribers is simply not shown.
//
// The events are per run: their subscriptions are dropped when the engine they were used with is
// torn down, so every test starts with none. Main thread.
#include <string>

#include "engine/core/Event.h"

namespace loam::game {

class PlayerNotices {
public:
    // text, display time in seconds (0: the banner's own default)
    using BannerEvent = Event<const std::string&, float>;
    // keyWasFound (the key icon; otherwise the find-the-key icon), text, display time
    using KeyBannerEvent = Event<bool, const std::string&, float>;

    static BannerEvent& banner();
    static KeyBannerEvent& keyBanner();

    static void Show(const std::string& text, float displayTime) { banner().Invoke(text, displayTime); }
    static void ShowKey(bool keyWasFound, const std::string& text, float displayTime) {
        keyBanner().Invoke(keyWasFound, text, displayTime);
    }
};

}  // namespace loam::game
