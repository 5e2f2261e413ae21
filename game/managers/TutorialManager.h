#pragma once
// The tutorial that leads a new player once through the first order: a chain of steps, each
// started by something the player did (a tap on a tutorial panel, opening the orders window, a
// full bucket, soil in the processor). Starting a step hides the tutorial panel shown last, shows
// the next hint and reports the step to analytics ("tutorial_steps"). Only the completion is
// stored (preference "isTutorCompleted"); a player who quits halfway starts again from the
// greeting.
//
// What a step asks of windows it raises as events (closing the orders window, a message to the
// player); the orders window and the notifications subscribe (this manager knows no window).
//
// PlayCurrentTutorialStep returns a task without waits: the caller starts it on its own component
// (StartTask) and the step is done, curTutorStep included, when StartTask returns. Steps may be
// started in any order and more than once; a start while the tutorial is inactive does nothing.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "game/managers/TutorialStepType.h"
#include "game/utils/EnumByIndex.h"
#include "game/utils/Singleton.h"

namespace loam::game {

class TutorialManager : public Singleton<TutorialManager> {
    LOAM_COMPONENT(TutorialManager)
public:
    static constexpr const char* kEmptyTheBucketMessage =
        "Now you need to empty the bucket into the\nprocessor to earn money from what you\u2019ve dug up.";
    static constexpr float kEmptyTheBucketMessageSeconds = 6;

    // Class-wide events, so that windows may subscribe before any manager exists; subscribers
    // unsubscribe when destroyed.
    // The orders window should close (the step after looking at the orders).
    static inline Event<> ordersWindowCloseRequested;
    // A message for the player and its display time in seconds.
    static inline Event<const std::string&, float> notificationRequested;

    // Scene objects, set in the scene.
    Ref<GameObject> arrowObj;                       // marks the place to dig
    Ref<GameObject> arrowObjAboveTheGrizzlyScreen;  // arrow above the ore processor
    Ref<GameObject> spriteAboveGrizzlyScreen;       // picture above the processor outside its step
    Ref<GameObject> greetingPanel;
    Ref<GameObject> openOrdersPanelPanel;
    Ref<GameObject> lookAtOrdersPanelPanel;
    Ref<GameObject> lookAtLeftJoystickPanel;
    Ref<GameObject> lookAtRightJoystickPanel;
    Ref<GameObject> tutorCompletedPanel;
    Ref<GameObject> TutorialMainPanel;  // container of the tutorial's screen elements

    // The step started last.
    TutorialStepType curTutorStep() const { return curTutorStep_; }
    // True while the tutorial runs.
    bool isTutorActive() const { return isTutorActive_; }
    // The tutorial panel shown last, hidden by the next step.
    Ref<GameObject> lastShownPanel;

    Task PlayCurrentTutorialStep(TutorialStepType stepType);

    // The value at `index` in ascending order of value; throws ArgumentOutOfRangeError on "index"
    // with "Index is out of range for the enum values." when there is none.
    template <NamedEnum T>
    static T GetEnumByIndex(int index) {
        return EnumByIndex::GetEnumByIndex<T>(index);
    }

protected:
    void OnStart() override;

private:
    // The analytics index of a step.
    static int GetStepIndexByStepType(TutorialStepType step);
    void TutorialCompleted();
    void DoStepAction(TutorialStepType step);
    void HideLastPanel();
    void ShowPanel(const Ref<GameObject>& panel);

    TutorialStepType curTutorStep_ = TutorialStepType::None;
    bool isTutorActive_ = false;
};

}  // namespace loam::game
