/*
 * Builds the orders window, the tutorial's hint panels and a message banner on one canvas. Small
 * helpers create rectangles, labels, cards and hints, and the code around them hands the resulting
 * widgets to the game scripts as pointers. The scripts that show or hide something sit on objects
 * that stay active, while the visible part is a child that starts switched off. Cards are not made
 * here: the orders panel receives a builder function for them. The tutorial manager passed in gets
 * its panels filled in directly, and only the banner is returned.
 */
#include "content/OrdersUiBuilder.h"

#include <string>
#include "content/SceneKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/managers/TutorialManager.h"
#include "game/ui/NotificationPanelScript.h"
#include "game/ui/NotificationsManager.h"
#include "game/ui/OrderContainerScript.h"
#include "game/ui/OrdersPanelButtonScript.h"
#include "game/ui/OrdersPanelScript.h"
#include "game/ui/TutorialTapAnywherePanelScript.h"

namespace loam::content {

using namespace loam::game;

namespace {

// Gives the card's collect button a name of its own once the orders panel has named the card:
// "OrderCard<slot>Collect", so that a script can tap the collect button of one slot.
class NameCollectButtonAfterCard : public Component {
    LOAM_COMPONENT(NameCollectButtonAfterCard)
public:
    // A Ref rather than a plain pointer, so that it can be tested before use.
    Ref<GameObject> collectButton;
    // The work waits for OnStart because the card still has its general name while it is being
    // built. A card renamed to "OrderCard2" by then gets the button name "OrderCard2Collect"; a
    // later rename would not reach the button.
    void OnStart() override {
        if (collectButton) collectButton->name = gameObject().name + "Collect";
    }
};

constexpr Color kWindow{0.09f, 0.11f, 0.15f, 0.96f};
constexpr Color kCard{0.17f, 0.2f, 0.26f, 1};
constexpr Color kAccent{0.98f, 0.74f, 0.15f, 1};
constexpr Color kLabel{0.95f, 0.96f, 0.98f, 1};
constexpr Color kDim{0.72f, 0.76f, 0.82f, 1};

RectTransform* Rect(Scene& s, const std::string& name, Transform* parent, Vector2 at, Vector2 size) {
    return CreateUIObject(s, name, parent, at, size);
}

Text* Label(Scene& s, const std::string& name, Transform* parent, Vector2 at, Vector2 size, float px,
            TextAnchor align = TextAnchor::MiddleLeft, Color colour = kLabel, const std::string& text = "") {
    auto* t = Rect(s, name, parent, at, size)->gameObject().AddComponent<Text>();
    t->fontSize = px;
    t->alignment = align;
    t->color = colour;
    t->text = text;
    return t;
}

// One order card, 1240 × 200: the customer, what is wanted and why, the rewards, the progress,
// and the "collect" overlay once filled.
void BuildOrderCard(GameObject& card) {
    // Fills an object that the caller has already created and that has no RectTransform yet. The
    // orders panel holds this function as its card builder, so its signature must match what that
    // panel expects.
    Scene& s = card.scene();
    card.name = "OrderCard";
    auto* rt = card.AddComponent<RectTransform>();
    // The column that holds the cards does not control their size, so the size set here is the one
    // that counts.
    rt->SetSizeDelta({1240, 200});
    AddImage(rt, "panel", kCard);
    auto* script = card.AddComponent<OrderContainerScript>();
    Transform* t = &card.transform();
    // Positions are measured from the card's centre, so x runs from -620 to 620. The frame covers
    // -610 to -450, the texts -440 to 320 and the rewards 350 to 590. A wider text column would
    // run into one of its neighbours.
    AddImage(Rect(s, "CustomerFrame", t, {-530, 0}, {160, 160}), "panel", {0.28f, 0.32f, 0.4f, 1});
    auto* icon = AddImage(Rect(s, "CustomerIcon", t, {-530, 0}, {130, 130}), "soil", Color::white());
    icon->preserveAspect = true;
    script->customerIconImage = icon;
    script->orderText = Label(s, "OrderText", t, {-60, 55}, {760, 56}, 38);
    script->orderDescriptionText =
        Label(s, "OrderDescriptionText", t, {-60, -5}, {760, 70}, 26, TextAnchor::UpperLeft, kDim);
    script->moneyRewardText =
        Label(s, "MoneyRewardText", t, {470, 40}, {240, 50}, 36, TextAnchor::MiddleCenter, kAccent);
    script->reputationRewardText = Label(s, "ReputationRewardText", t, {470, -15}, {240, 44}, 28,
                                         TextAnchor::MiddleCenter, {0.55f, 0.88f, 0.6f, 1});
    auto* track = Rect(s, "ProgressSlider", t, {-60, -70}, {760, 22});
    AddImage(track, "panel", {0.28f, 0.3f, 0.36f, 1});
    auto* slider = track->gameObject().AddComponent<Slider>();
    // The slider only displays progress; the player must not be able to drag it.
    slider->interactable = false;
    auto* fill = Rect(s, "Fill", &track->transform(), {}, {760, 22});
    AddImage(fill, "panel", {0.35f, 0.8f, 0.45f, 1});
    slider->fillRect = fill;
    script->progressSlider = slider;
    auto* overlay = Rect(s, "OrderCompletedPanel", t, {470, -60}, {240, 76});
    script->orderCompletedPanel = &overlay->gameObject();
    // The button is a child of the overlay, so hiding the overlay also takes the button away and
    // an unfilled order offers nothing to collect.
    auto* collectRect = Rect(s, "CollectButton", &overlay->transform(), {}, {240, 76});
    AddImage(collectRect, "button", {0.22f, 0.66f, 0.32f, 1});
    auto* collect = collectRect->gameObject().AddComponent<Button>();
    Label(s, "CollectLabel", &collectRect->transform(), {}, {240, 76}, 32, TextAnchor::MiddleCenter, kLabel,
          "COLLECT");
    card.AddComponent<NameCollectButtonAfterCard>()->collectButton = &collectRect->gameObject();
    // The handler keeps a copy of this Ref and tests it on each click, so a click that comes after
    // the script is gone does nothing.
    Ref<OrderContainerScript> ref(script);
    collect->onClick.Subscribe([ref] {
        if (ref) ref->CollectReward();
    });
    overlay->gameObject().SetActive(false);
}

void BuildOrdersWindow(Scene& s, Transform* canvas) {
    auto* buttonRect = Rect(s, "OrdersButton", canvas, {}, {130, 130});
    buttonRect->SetAnchors({0, 1}, {0, 1});
    // Measured from the canvas's top left corner: 400 to the right and 100 down.
    buttonRect->SetAnchoredPosition({400, -100});
    AddImage(buttonRect, "button", {0.16f, 0.19f, 0.25f, 0.82f});
    // Marks drawn over the button are not raycast targets, so a tap on them is left to the
    // button's own image.
    AddImage(Rect(s, "OrdersButtonIcon", &buttonRect->transform(), {0, 8}, {70, 70}), "check", kAccent)
        ->raycastTarget = false;
    Label(s, "OrdersButtonLabel", &buttonRect->transform(), {0, -44}, {130, 34}, 24, TextAnchor::MiddleCenter,
          kLabel, "ORDERS");
    auto* open = buttonRect->gameObject().AddComponent<Button>();
    auto* indicatorScript = buttonRect->gameObject().AddComponent<OrdersPanelButtonScript>();
    auto* indicator = Rect(s, "OrdersIndicator", &buttonRect->transform(), {50, 50}, {36, 36});
    AddImage(indicator, "circle", {0.95f, 0.3f, 0.25f, 1})->raycastTarget = false;
    indicator->gameObject().SetActive(false);
    // The script sits on the button and not on the dot, so it stays active while the dot is hidden
    // and can switch it on again.
    indicatorScript->indicator = &indicator->gameObject();

    // This outer rectangle carries the panel script and stays active. Only the window inside it is
    // shown and hidden, so the script can still answer the open button while the window is closed.
    auto* panelRect = Rect(s, "OrdersPanel", canvas, {}, {0, 0});
    StretchOver(panelRect);
    auto* panel = panelRect->gameObject().AddComponent<OrdersPanelScript>();
    auto* window = Rect(s, "OrdersWindow", &panelRect->transform(), {}, {1360, 880});
    AddImage(window, "panel", kWindow);
    Label(s, "OrdersTitle", &window->transform(), {0, 380}, {1200, 70}, 48, TextAnchor::MiddleCenter, kAccent,
          "ORDERS");
    auto* closeRect = Rect(s, "CloseOrdersButton", &window->transform(), {620, 380}, {90, 90});
    AddImage(closeRect, "button", {0.55f, 0.2f, 0.2f, 1});
    AddImage(Rect(s, "CloseIcon", &closeRect->transform(), {}, {50, 50}), "close", kLabel)->raycastTarget =
        false;
    auto* close = closeRect->gameObject().AddComponent<Button>();
    auto* content = Rect(s, "OrdersContent", &window->transform(), {0, -40}, {1240, 740});
    auto* column = content->gameObject().AddComponent<VerticalLayoutGroup>();
    // The content is 740 high. Three cards of 200 with two gaps of 30 take 660 and fit; a fourth
    // would need 890.
    column->spacing = 30;
    column->childAlignment = TextAnchor::UpperCenter;
    column->childControlWidth = false;
    column->childControlHeight = false;
    panel->panel = &window->gameObject();
    panel->contentTransform = &content->transform();
    // Passes the function itself, not a finished card: the panel applies it to the card objects it
    // needs.
    panel->orderPanel = BuildOrderCard;
    window->gameObject().SetActive(false);

    Ref<OrdersPanelScript> panelRef(panel);
    open->onClick.Subscribe([panelRef] {
        if (panelRef) panelRef->ShowPanel(true);
    });
    close->onClick.Subscribe([panelRef] {
        if (panelRef) panelRef->ShowPanel(false);
    });
}

// A hint panel: a dark strip with a message; a tap anywhere on the screen starts `step`.
GameObject* Hint(Scene& s, const char* name, Transform* parent, const std::string& message, bool tap,
                 TutorialStepType step = TutorialStepType::None, Vector2 at = {0, 170}) {
    // `at` moves only the message box; the root keeps covering the whole screen. `step` is used
    // only when `tap` is true.
    auto* rect = Rect(s, name, parent, {}, {0, 0});
    StretchOver(rect);  // the whole screen, whatever its shape: a tap anywhere lands on it
    GameObject* panel = &rect->gameObject();
    auto* shade = AddImage(rect, "", {0, 0, 0, tap ? 0.35f : 0.0f});
    // A hint without a tap must let touches through, since the player has to reach a control
    // beneath it. With a tap, the shade catches them for the button added below.
    shade->raycastTarget = tap;
    auto* box = Rect(s, std::string(name) + "Box", &rect->transform(), at, {1100, 200});
    AddImage(box, "panel", {0.09f, 0.11f, 0.15f, 0.92f})->raycastTarget = false;
    // The message moves up by 18 when the "Tap anywhere" line has to fit under it.
    Label(s, std::string(name) + "Text", &box->transform(), {0, tap ? 18.0f : 0.0f}, {1020, 140}, 36,
          TextAnchor::MiddleCenter, kLabel, message);
    if (tap) {
        Label(s, std::string(name) + "Tap", &box->transform(), {0, -70}, {1020, 40}, 24,
              TextAnchor::MiddleCenter, kAccent, "Tap anywhere to continue");
        // The button goes on the panel that also holds the full-screen shade, which is what makes
        // the whole screen the tap area.
        auto* button = panel->AddComponent<Button>();
        auto* script = panel->AddComponent<TutorialTapAnywherePanelScript>();
        script->button = button;
        script->stepType = step;
    }
    panel->SetActive(false);
    return panel;
}

NotificationPanelScript* BuildBanner(Scene& s, Transform* canvas) {
    auto* bannerRect = Rect(s, "NotificationBanner", canvas, {0, 400}, {1100, 170});
    // The script stays on the outer, active object; the message panel it controls is the child
    // that starts hidden.
    auto* banner = bannerRect->gameObject().AddComponent<NotificationPanelScript>();
    auto* message = Rect(s, "MessagePanel", &bannerRect->transform(), {}, {1100, 170});
    AddImage(message, "panel", {0.12f, 0.14f, 0.2f, 0.95f})->raycastTarget = false;
    banner->messagePanel = &message->gameObject();
    banner->notificationText =
        Label(s, "NotificationText", &message->transform(), {}, {1040, 150}, 34, TextAnchor::MiddleCenter);
    message->gameObject().SetActive(false);
    return banner;
}

}  // namespace

OrdersUi BuildOrdersUi(Scene& s, TutorialManager& tutorial) {
    GameObject* root = s.CreateObject("OrdersCanvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = 10;
    Transform* canvas = &root->transform();
    BuildOrdersWindow(s, canvas);

    auto* main = Rect(s, "TutorialMainPanel", canvas, {}, {0, 0});
    StretchOver(main);
    // Parent of all the hints. It starts inactive, as does each hint, so showing a hint takes
    // both: this panel and the hint itself have to be switched on.
    main->gameObject().SetActive(false);
    Transform* m = &main->transform();
    tutorial.TutorialMainPanel = &main->gameObject();
    tutorial.greetingPanel =
        Hint(s, "GreetingPanel", m,
             "Welcome, digger! Customers want soil.\nDig it with the loader and bring it to "
             "the processor.",
             true, TutorialStepType::GreetingStep);
    // No tap here, because the player must press the real ORDERS button through the hint.
    tutorial.openOrdersPanelPanel =
        Hint(s, "OpenOrdersPanelPanel", m, "Open the orders: tap ORDERS at the top left.", false,
             TutorialStepType::None, {0, 250});
    // The box is placed low so that the cards can be seen while it is up. It spans -480 to -280,
    // while the first two cards lie between 330 and -100.
    tutorial.lookAtOrdersPanelPanel =
        Hint(s, "LookAtOrdersPanelPanel", m,
             "Each order wants soil of one kind.\nFill it, then collect the reward.", true,
             TutorialStepType::LookAtOrdersStep, {0, -380});
    tutorial.lookAtLeftJoystickPanel =
        Hint(s, "LookAtLeftJoystickPanel", m, "The left stick drives and steers the loader.", true,
             TutorialStepType::LeftJoystickShowStep);
    tutorial.lookAtRightJoystickPanel =
        Hint(s, "LookAtRightJoystickPanel", m,
             "The right stick lifts the arm and tilts the bucket.\nDrive into the soil at the marker to dig.",
             true, TutorialStepType::RightJoystickShowStep);
    tutorial.tutorCompletedPanel =
        Hint(s, "TutorCompletedPanel", m, "Well done! Every piece in the processor counts for your orders.",
             true, TutorialStepType::TutorialComplete);

    // Only the banner goes back to the caller; the hint panels have already been stored in
    // `tutorial`.
    OrdersUi ui;
    ui.banner = BuildBanner(s, canvas);
    return ui;
}

}  // namespace loam::content
