/*
 * Brings both triggers, the component's start and each focus gain, together in ActivateApp().
 */
#include "game/analytics/SocialSdkAnalytics.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/services/Services.h"

namespace loam::game {

void SocialSdkAnalytics::OnCreate() {
    focusSubscription_ =
        Application::focusChanged().Subscribe([this](bool focused) { OnFocusChanged(focused); });
}

void SocialSdkAnalytics::OnStart() {
    ActivateApp();
}

void SocialSdkAnalytics::OnDestroy() {
    // The subscribed lambda holds this, so it must not outlive the component.
    Application::focusChanged().Unsubscribe(focusSubscription_);
}

void SocialSdkAnalytics::OnFocusChanged(bool focused) {
    if (focused) ActivateApp();
}

void SocialSdkAnalytics::ActivateApp() {
    SocialSdk& sdk = Services::Social();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        return;
    }
    // The callback captures nothing and fetches the SDK again, so it does not depend on this
    // component still existing when initialisation ends.
    sdk.Init([] {
        SocialSdk& initialised = Services::Social();
        if (initialised.IsInitialized()) {
            initialised.ActivateApp();
        } else {
            Log::Info("{0}", kInitFailedMessage);
        }
    });
}

}  // namespace loam::game
