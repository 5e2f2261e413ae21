#pragma once
// The tutorial's scene for tests, built in code with every widget named, on top of the orders
// scene (the tutorial opens and closes the orders window):
//   Managers                  ... TutorialManager
//   Canvas
//     TutorialMainPanel       (hidden until the tutorial starts)
//       GreetingPanel         tap → GreetingStep
//       OpenOrdersPanelPanel  hint only: the player opens the orders window
//       LookAtOrdersPanelPanel    tap → LookAtOrdersStep
//       LookAtLeftJoystickPanel   tap → LeftJoystickShowStep
//       LookAtRightJoystickPanel  tap → RightJoystickShowStep
//       TutorCompletedPanel       tap → TutorialComplete
//     NotificationBanner      NotificationPanelScript
//       MessagePanel          (hidden until a message comes)
//         NotificationText
//   DigArrow, ProcessorArrow (hidden), ProcessorSprite (shown)
// Managers also holds the NotificationsManager that forwards to the banner.
// Each tap panel is a full-screen Image + Button + TutorialTapAnywherePanelScript.
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIObject.h"
#include "game/managers/TutorialManager.h"
#include "game/ui/NotificationPanelScript.h"
#include "game/ui/NotificationsManager.h"
#include "game/ui/TutorialTapAnywherePanelScript.h"
#include "tests/game/ui/OrdersTestScene.h"

namespace loam::game::test {

struct TutorialScene {
    OrdersScene orders;
    TutorialManager* tutorial = nullptr;
    GameObject* mainPanel = nullptr;
    GameObject* greeting = nullptr;
    GameObject* openOrders = nullptr;
    GameObject* lookAtOrders = nullptr;
    GameObject* leftJoystick = nullptr;
    GameObject* rightJoystick = nullptr;
    GameObject* completed = nullptr;
    GameObject* digArrow = nullptr;
    GameObject* processorArrow = nullptr;
    GameObject* processorSprite = nullptr;
    NotificationPanelScript* banner = nullptr;
};

inline GameObject* TutorialPanel(Scene& scene, const char* name, Transform* parent, bool tap,
                                 TutorialStepType step = TutorialStepType::None) {
    auto* rect = CreateUIObject(scene, name, parent, {}, {1920, 1080});
    GameObject* panel = &rect->gameObject();
    panel->AddComponent<Image>()->color = Color{0, 0, 0, 0.5f};
    if (tap) {
        auto* button = panel->AddComponent<Button>();
        auto* script = panel->AddComponent<TutorialTapAnywherePanelScript>();
        script->button = button;
        script->stepType = step;
    }
    panel->SetActive(false);
    return panel;
}

// Taps a tutorial panel's full-screen button.
inline void Tap(GameObject* panel) {
    panel->GetComponent<Button>()->Press();
}

inline TutorialScene BuildTutorialScene(Scene& scene, std::shared_ptr<const OrdersConfig> pool, int slots) {
    TutorialScene t;
    t.orders = BuildOrdersScene(scene, std::move(pool), slots);
    t.tutorial = scene.Find("Managers")->AddComponent<TutorialManager>();
    Transform* canvas = &scene.Find("Canvas")->transform();
    auto* main = CreateUIObject(scene, "TutorialMainPanel", canvas, {}, {1920, 1080});
    t.mainPanel = &main->gameObject();
    Transform* m = &main->transform();
    t.greeting = TutorialPanel(scene, "GreetingPanel", m, true, TutorialStepType::GreetingStep);
    t.openOrders = TutorialPanel(scene, "OpenOrdersPanelPanel", m, false);
    t.lookAtOrders =
        TutorialPanel(scene, "LookAtOrdersPanelPanel", m, true, TutorialStepType::LookAtOrdersStep);
    t.leftJoystick =
        TutorialPanel(scene, "LookAtLeftJoystickPanel", m, true, TutorialStepType::LeftJoystickShowStep);
    t.rightJoystick =
        TutorialPanel(scene, "LookAtRightJoystickPanel", m, true, TutorialStepType::RightJoystickShowStep);
    t.completed = TutorialPanel(scene, "TutorCompletedPanel", m, true, TutorialStepType::TutorialComplete);
    t.mainPanel->SetActive(false);
    t.digArrow = scene.CreateObject("DigArrow");
    t.digArrow->SetActive(false);
    t.processorArrow = scene.CreateObject("ProcessorArrow");
    t.processorArrow->SetActive(false);
    t.processorSprite = scene.CreateObject("ProcessorSprite");

    auto* bannerRect = CreateUIObject(scene, "NotificationBanner", canvas, {0, 620}, {900, 160});
    t.banner = bannerRect->gameObject().AddComponent<NotificationPanelScript>();
    auto* message = CreateUIObject(scene, "MessagePanel", &bannerRect->transform(), {}, {900, 160});
    message->gameObject().AddComponent<Image>();
    t.banner->messagePanel = &message->gameObject();
    t.banner->notificationText =
        CreateUIObject(scene, "NotificationText", &message->transform(), {}, {860, 140})
            ->gameObject()
            .AddComponent<Text>();
    message->gameObject().SetActive(false);
    scene.Find("Managers")->AddComponent<NotificationsManager>()->notificationPanelScript = t.banner;

    TutorialManager* tm = t.tutorial;
    tm->arrowObj = t.digArrow;
    tm->arrowObjAboveTheGrizzlyScreen = t.processorArrow;
    tm->spriteAboveGrizzlyScreen = t.processorSprite;
    tm->greetingPanel = t.greeting;
    tm->openOrdersPanelPanel = t.openOrders;
    tm->lookAtOrdersPanelPanel = t.lookAtOrders;
    tm->lookAtLeftJoystickPanel = t.leftJoystick;
    tm->lookAtRightJoystickPanel = t.rightJoystick;
    tm->tutorCompletedPanel = t.completed;
    tm->TutorialMainPanel = t.mainPanel;
    return t;
}

// Stands in for the game's other starters of steps (the bucket, the ore processor): starts the
// step as a task of its own component, as they do.
class StepStarter : public Component {
    LOAM_COMPONENT(StepStarter)
public:
    void Start(TutorialStepType step) {
        StartTask(TutorialManager::Instance()->PlayCurrentTutorialStep(step));
    }
};

}  // namespace loam::game::test
