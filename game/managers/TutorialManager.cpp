/*
 * Runs the tutorial as a chain driven from outside: OnStart plays the first step, and later calls
 * of PlayCurrentTutorialStep move it on. A call records the step, lets DoStepAction change the
 * panels and arrows, then reports to analytics. lastShownPanel ties one step to the next, and
 * isTutorActive_ gates the chain from OnStart until TutorialCompleted clears it.
 */
#include "game/managers/TutorialManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "game/analytics/MetricsAnalytics.h"
#include "game/utils/PreferenceKeys.h"

namespace loam::game {
namespace {
// A scene object that is not set is skipped, so a step still does the rest of its work.
void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

void TutorialManager::OnStart() {
    if (IsDuplicate()) return;
    if (Preferences::GetInt(PreferenceKeys::isTutorCompleted) != 0) {
        // Hides the main panel and leaves the tutorial inactive, so later step calls return at
        // once; writing the flag again changes nothing.
        TutorialCompleted();
        return;
    }
    // Must come before StartTask: the step returns without doing anything while this is false.
    isTutorActive_ = true;
    SetActive(TutorialMainPanel, true);
    StartTask(PlayCurrentTutorialStep(TutorialStepType::None));
}

Task TutorialManager::PlayCurrentTutorialStep(TutorialStepType stepType) {
    if (!isTutorActive_) co_return;
    const std::string name = EnumNameOrNumber(stepType);
    Log::Info("Last Tutor Step {0}", name);
    curTutorStep_ = stepType;
    DoStepAction(stepType);
    if (stepType == TutorialStepType::None) {
        MetricsAnalytics::OnTutorialStepStart(1, "Start");
    } else {
        // TutorialComplete is reported too, although its action has just cleared isTutorActive_:
        // the flag is checked only on entry.
        MetricsAnalytics::OnTutorialStepStart(GetStepIndexByStepType(stepType), name);
    }
}

void TutorialManager::HideLastPanel() {
    // lastShownPanel is not cleared, so a step that shows no panel makes the next one hide the
    // same panel again, which does no harm.
    SetActive(lastShownPanel, false);
}

void TutorialManager::ShowPanel(const Ref<GameObject>& panel) {
    SetActive(panel, true);
    lastShownPanel = panel;
}

void TutorialManager::DoStepAction(TutorialStepType step) {
    switch (step) {
        case TutorialStepType::None:
            HideLastPanel();
            ShowPanel(greetingPanel);
            break;
        case TutorialStepType::GreetingStep:
            HideLastPanel();
            ShowPanel(openOrdersPanelPanel);
            break;
        case TutorialStepType::GoToOrdersStep:
            HideLastPanel();
            ShowPanel(lookAtOrdersPanelPanel);
            break;
        case TutorialStepType::LookAtOrdersStep:
            HideLastPanel();
            ShowPanel(lookAtLeftJoystickPanel);
            ordersWindowCloseRequested.Invoke();
            break;
        case TutorialStepType::CloseOrdersPanelStep:
        // These two leave the screen as it is; the panel on show stays recorded for a later step
        // to hide.
        case TutorialStepType::ShowDigMarkerStep:
            break;
        case TutorialStepType::LeftJoystickShowStep:
            HideLastPanel();
            ShowPanel(lookAtRightJoystickPanel);
            break;
        case TutorialStepType::RightJoystickShowStep:
            HideLastPanel();
            SetActive(arrowObj, true);  // not recorded as the last panel
            break;
        case TutorialStepType::GroundDugUpStep:
            HideLastPanel();
            // HideLastPanel does not reach the arrow, so it is switched off here by name.
            SetActive(arrowObj, false);
            SetActive(spriteAboveGrizzlyScreen, false);
            SetActive(arrowObjAboveTheGrizzlyScreen, true);
            notificationRequested.Invoke(kEmptyTheBucketMessage, kEmptyTheBucketMessageSeconds);
            break;
        case TutorialStepType::GroundInProcessorStep:
            HideLastPanel();
            SetActive(spriteAboveGrizzlyScreen, true);
            SetActive(arrowObjAboveTheGrizzlyScreen, false);
            // Completion is not stored yet: that waits for TutorialComplete.
            ShowPanel(tutorCompletedPanel);
            break;
        case TutorialStepType::TutorialComplete:
            HideLastPanel();
            TutorialCompleted();
            break;
    }
}

// Not simply the enum value: the first four steps give value + 1 (LookAtOrdersStep is 3 and gives
// 4), CloseOrdersPanelStep gives 0, and from LeftJoystickShowStep on the two are equal.
int TutorialManager::GetStepIndexByStepType(TutorialStepType step) {
    switch (step) {
        case TutorialStepType::None:
            return 1;
        case TutorialStepType::GreetingStep:
            return 2;
        case TutorialStepType::GoToOrdersStep:
            return 3;
        case TutorialStepType::LookAtOrdersStep:
            return 4;
        case TutorialStepType::CloseOrdersPanelStep:
            return 0;
        case TutorialStepType::LeftJoystickShowStep:
            return 5;
        case TutorialStepType::RightJoystickShowStep:
            return 6;
        case TutorialStepType::ShowDigMarkerStep:
            return 7;
        case TutorialStepType::GroundDugUpStep:
            return 8;
        case TutorialStepType::GroundInProcessorStep:
            return 9;
        case TutorialStepType::TutorialComplete:
            return 10;
    }
    // Reached only by an integer cast to the enum that matches no named step.
    return 0;
}

void TutorialManager::TutorialCompleted() {
    Preferences::SetInt(PreferenceKeys::isTutorCompleted, 1);
    isTutorActive_ = false;
    SetActive(TutorialMainPanel, false);
}

}  // namespace loam::game
