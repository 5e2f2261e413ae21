/*
 * Builds the sell window as a tree of UI objects, then connects it to its script and to the
 * computers in the scene. A computer's request carries the item counts to the script, which sets
 * up the list and shows the window; the buttons call back into the same script. The widgets have
 * to exist before the script is given its pointers, and the handlers are subscribed after that.
 * The dialog and the window are switched off last, once the wiring is done.
 */
#include "content/ComputerWindowBuilder.h"

#include "content/SceneKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/ui/ComputerPanelScript.h"
#include "game/world/ComputerToolScript.h"

namespace loam::content {

using namespace loam::game;

namespace {

// Canvas units (1080 high): 120 units are about 48 dp on a 6.5" phone.
constexpr float kPanelW = 1560, kPanelH = 860, kLineW = 1400, kLineH = 124;
// Nearly opaque, so the dimmed scene shows through the panel only faintly.
const Color kPanel{0.09f, 0.11f, 0.15f, 0.97f};
const Color kLine{0.17f, 0.2f, 0.25f, 1};
const Color kGold{1.0f, 0.84f, 0.3f, 1};
const Color kSell{0.22f, 0.62f, 0.33f, 1};
const Color kClose{0.75f, 0.28f, 0.25f, 1};

// A button of at least 120 units with a label; returns the button.
Button* LabelledButton(Scene& s, const char* name, Transform* parent, Vector2 size, const char* label,
                       Color c) {
    RectTransform* rt = AddPanel(s, name, parent, {}, size, "button", c);
    AddLabel(s, "Label", &rt->transform(), {}, size, label, 40, TextAnchor::MiddleCenter)->raycastTarget =
        false;
    return rt->gameObject().AddComponent<Button>();
}

// The cross is a separate picture that takes no touches, so a tap on it reaches the 120 unit
// button beneath.
Button* CloseButton(Scene& s, Transform* parent) {
    RectTransform* rt = AddPanel(s, "CloseComputerButton", parent, {}, {120, 120}, "button", kClose);
    PinTo(rt, {1, 1}, {-24, -18});
    AddPanel(s, "Cross", &rt->transform(), {}, {56, 56}, "close", Color::white())
        ->gameObject()
        .GetComponent<Image>()
        ->raycastTarget = false;
    return rt->gameObject().AddComponent<Button>();
}

// One line of the list: the item's picture, its name, and "price x count = total".
void LineTemplate(GameObject& go) {
    // The template works on an object it is handed: it adds the components and children, then
    // gives the line's script its icon and two texts.
    Scene& s = go.scene();
    go.AddComponent<RectTransform>()->SetSizeDelta({kLineW, kLineH});
    auto* back = go.AddComponent<Image>();
    back->sprite = "panel";
    back->color = kLine;
    // None of the line's graphics take touches, so a drag that starts on a line goes through to
    // what lies behind it, where the viewport carries the ScrollRect.
    back->raycastTarget = false;
    auto* line = go.AddComponent<ComputerItemPanelScript>();
    RectTransform* icon = AddPanel(s, "Icon", &go.transform(), {}, {100, 100}, "", Color::white());
    PinTo(icon, {0, 0.5f}, {20, 0});
    icon->SetPivot({0, 0.5f});
    line->itemIconImage = icon->gameObject().GetComponent<Image>();
    line->itemIconImage->preserveAspect = true;
    line->itemIconImage->raycastTarget = false;
    // Starts 144 from the left edge, 24 past the icon's end at 20 + 100 = 120, and ends at 144 +
    // 520 = 664.
    Text* name = AddLabel(s, "Name", &go.transform(), {}, {520, 100}, "", 40, TextAnchor::MiddleLeft);
    RectTransform* nameRt = RectTransform::Of(name->gameObject());
    nameRt->SetAnchors({0, 0.5f}, {0, 0.5f});
    nameRt->SetPivot({0, 0.5f});
    nameRt->SetAnchoredPosition({144, 0});
    name->raycastTarget = false;
    line->itemNameText = name;
    Text* price = AddLabel(s, "Price", &go.transform(), {}, {680, 100}, "", 34, TextAnchor::MiddleRight,
                           {0.8f, 0.84f, 0.9f, 1});
    RectTransform* priceRt = RectTransform::Of(price->gameObject());
    priceRt->SetAnchors({1, 0.5f}, {1, 0.5f});
    priceRt->SetPivot({1, 0.5f});
    priceRt->SetAnchoredPosition({-28, 0});
    price->raycastTarget = false;
    line->itemPriceText = price;
}

}  // namespace

// Subscribes to the computers found at the time of the call, so one created later has to be
// connected separately.
ComputerPanelScript* BuildComputerWindow(Scene& scene, Transform* canvas) {
    RectTransform* window = AddPanel(scene, "ComputerWindow", canvas, {}, {}, "", {0, 0, 0, 0.5f});
    StretchOver(window);  // the backdrop catches taps meant for the world

    RectTransform* panel =
        AddPanel(scene, "ComputerPanel", &window->transform(), {0, -60}, {kPanelW, kPanelH}, "panel", kPanel);
    Text* title = AddLabel(scene, "Title", &panel->transform(), {}, {600, 70},
                           "<b>Computer: sell the bag</b>", 46, TextAnchor::MiddleLeft);
    PinTo(RectTransform::Of(title->gameObject()), {0, 1}, {44, -42});
    Button* close = CloseButton(scene, &panel->transform());

    // The list: a masked viewport, its content grows with the lines and scrolls by drag.
    const float listH = kPanelH - 170 - 190;
    // The list is 860 - 170 - 190 = 500 high. With its top 160 below the panel's, 200 units remain
    // under it, enough for the sell button, which reaches 34 + 132 = 166 up from the bottom.
    RectTransform* well = AddPanel(scene, "SaleListBacking", &panel->transform(), {0, 0},
                                   {kLineW + 20, listH}, "panel", {0.06f, 0.07f, 0.1f, 1});
    PinTo(well, {0.5f, 1}, {0, -160});
    RectTransform* viewport =
        AddPanel(scene, "SaleList", &well->transform(), {0, 0}, {kLineW + 20, listH}, "", Color::white());
    // The mask clips to the shape of the image on its own object, so that white image has to stay;
    // this flag merely keeps it from being drawn.
    viewport->gameObject().AddComponent<Mask>()->showMaskGraphic = false;
    // Starts with no height; the fitter sets it from the column's preferred height. Three lines
    // need 3 x 124 + 2 x 10 = 392 units and fit into the 500 of the viewport, four need 526 and
    // have to scroll.
    RectTransform* content = CreateUIObject(scene, "SaleLines", &viewport->transform(), {}, {kLineW, 0});
    PinTo(content, {0.5f, 1}, {0, -10});
    auto* column = content->gameObject().AddComponent<VerticalLayoutGroup>();
    column->spacing = 10;
    auto* fitter = content->gameObject().AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = viewport->gameObject().AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->viewport = viewport;

    Text* totalCaption = AddLabel(scene, "TotalCaption", &panel->transform(), {}, {240, 60}, "Total", 34,
                                  TextAnchor::MiddleLeft, {0.75f, 0.8f, 0.88f, 1});
    PinTo(RectTransform::Of(totalCaption->gameObject()), {0, 0}, {60, 110});
    Text* total = AddLabel(scene, "TotalPriceText", &panel->transform(), {}, {420, 80}, "$0", 60,
                           TextAnchor::MiddleLeft, {0.1f, 1, 0, 1});
    PinTo(RectTransform::Of(total->gameObject()), {0, 0}, {60, 36});
    Text* moneyCaption = AddLabel(scene, "MoneyCaption", &panel->transform(), {}, {300, 60}, "Your money", 34,
                                  TextAnchor::MiddleLeft, {0.75f, 0.8f, 0.88f, 1});
    PinTo(RectTransform::Of(moneyCaption->gameObject()), {0, 0}, {540, 110});
    Text* money = AddLabel(scene, "CurrentMoneyText", &panel->transform(), {}, {420, 80}, "$0", 52,
                           TextAnchor::MiddleLeft, kGold);
    PinTo(RectTransform::Of(money->gameObject()), {0, 0}, {540, 36});
    Button* sell =
        LabelledButton(scene, "SellAllButton", &panel->transform(), {420, 132}, "<b>Sell all</b>", kSell);
    PinTo(RectTransform::Of(sell->gameObject()), {1, 0}, {-44, 34});

    // The confirmation dialog over the window.
    RectTransform* confirm =
        AddPanel(scene, "SaleConfirmationPanel", &window->transform(), {}, {}, "", {0, 0, 0, 0.55f});
    // Covers the whole window, so while the dialog is up its backdrop takes the taps meant for the
    // sell and close buttons behind it.
    StretchOver(confirm);
    RectTransform* box =
        AddPanel(scene, "ConfirmBox", &confirm->transform(), {}, {1100, 520}, "panel", kPanel);
    AddLabel(scene, "Question", &box->transform(), {0, 110}, {980, 220},
             "Your bag holds craft ingredients or tools.\nSell them too?", 44, TextAnchor::MiddleCenter);
    Button* yes =
        LabelledButton(scene, "ConfirmSaleButton", &box->transform(), {400, 132}, "<b>Sell all</b>", kSell);
    // Centres at -230 and 230 with a width of 400 leave a gap of 60 units between the two answers.
    RectTransform::Of(yes->gameObject())->SetAnchoredPosition({-230, -150});
    Button* no = LabelledButton(scene, "KeepItemsButton", &box->transform(), {400, 132}, "Keep them",
                                {0.32f, 0.36f, 0.44f, 1});
    RectTransform::Of(no->gameObject())->SetAnchoredPosition({230, -150});

    // On an object of its own that stays active: the window is built at scene start while hidden.
    auto* script = scene.CreateObject("ComputerPanelScript", canvas)->AddComponent<ComputerPanelScript>();
    script->mainPanel = &window->gameObject();
    // A function, not a sample object: it fills in whatever object it is given, so no hidden model
    // line has to be kept in the list.
    script->computerItemPanelScript = LineTemplate;
    script->contentTransform = &content->transform();
    script->totalPriceText = total;
    script->currentMoneyText = money;
    script->saleConfirmationPanel = &confirm->gameObject();
    // The handlers can outlive the objects they use, so they hold a Ref and test it on each call;
    // a raw pointer could dangle there.
    Ref<ComputerPanelScript> ref(script);
    Ref<GameObject> dialog(&confirm->gameObject());
    close->onClick.Subscribe([ref] {
        if (ref) ref->TurnPanel(false);
    });
    sell->onClick.Subscribe([ref] {
        if (ref) ref->SellAll();
    });
    yes->onClick.Subscribe([ref] {
        if (ref) ref->SellAllItemsConfirmed();
    });
    // Declining hides just the dialog; the window stays open with its list as it was.
    no->onClick.Subscribe([dialog] {
        if (dialog) dialog->SetActive(false);
    });
    for (ComputerToolScript* computer : scene.FindAll<ComputerToolScript>(true))
        computer->computerWindowRequested.Subscribe([ref](const ItemCountMap& content) {
            // The lines are set up before the panel is turned on. Here `content` is the map of
            // item counts sent by the computer, not the list's RectTransform of the same name
            // above.
            if (!ref) return;
            ref->SetUpWindow(content);
            ref->TurnPanel(true);
        });
    // The dialog is switched off on its own as well as with its parent; otherwise it would appear
    // along with the window the first time that opens.
    confirm->gameObject().SetActive(false);
    window->gameObject().SetActive(false);
    return script;
}

}  // namespace loam::content
