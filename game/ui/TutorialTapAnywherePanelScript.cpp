/*
 * Connects the panel's button to its tutorial step for as long as the component lives.
 */
#include "game/ui/TutorialTapAnywherePanelScript.h"

#include "game/managers/TutorialManager.h"

namespace loam::game {

void TutorialTapAnywherePanelScript::OnCreate() {
    if (button) clickSubscription_ = button->onClick.Subscribe([this] { OnButtonClick(); });
}

void TutorialTapAnywherePanelScript::OnDestroy() {
    // An id of 0 means OnCreate subscribed to nothing, so there is nothing to remove.
    if (button && clickSubscription_) button->onClick.Unsubscribe(clickSubscription_);
}

void TutorialTapAnywherePanelScript::OnButtonClick() {
    if (auto* tutorial = TutorialManager::Instance()) StartTask(tutorial->PlayCurrentTutorialStep(stepType));
}

}  // namespace loam::game
