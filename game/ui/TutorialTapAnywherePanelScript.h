#pragma once
// A full-screen tutorial panel that the player taps anywhere to go on: its button's click starts
// the tutorial step `stepType` as a task of this panel (the step hides this panel in turn).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/managers/TutorialStepType.h"

namespace loam::game {

class TutorialTapAnywherePanelScript : public Component {
    LOAM_COMPONENT(TutorialTapAnywherePanelScript)
public:
    // Set in the scene; the steps must follow the tutorial's chain.
    TutorialStepType stepType = TutorialStepType::None;
    Ref<Button> button;  // the panel's full-screen button

    void OnButtonClick();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    SubscriptionId clickSubscription_ = 0;
};

}  // namespace loam::game
