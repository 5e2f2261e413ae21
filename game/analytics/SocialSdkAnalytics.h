#pragma once
// Announces app activations to the social-network SDK (Services::Social): at scene start and
// whenever the application regains focus (losing focus does nothing). An SDK that is not yet
// initialised is initialised first and the activation is sent from its completion callback; a
// failed initialisation is only logged, and the next focus gain tries again.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace loam::game {

class SocialSdkAnalytics : public Component {
    LOAM_COMPONENT(SocialSdkAnalytics)
public:
    static constexpr const char* kInitFailedMessage = "Failed to initialize the social network SDK";

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnFocusChanged(bool focused);
    void ActivateApp();

    SubscriptionId focusSubscription_ = 0;
};

}  // namespace loam::game
