/*
 * Builds a dimmed full-canvas window with the buy panel inside it, plus a separate script object
 * that every handler here talks to. A stand's request passes its tool to the script, which fills
 * the panel and then opens it; the buy and close buttons call back into the same script. Stands
 * are looked up once, during the build, so they have to be in the scene before this runs.
 */
#include "content/PaidToolPanelBuilder.h"

#include "content/SceneKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/ui/PaidToolBuyPanelScript.h"
#include "game/world/PaidToolInteractionObject.h"

namespace loam::content {

using namespace loam::game;

PaidToolBuyPanelScript* BuildPaidToolPanel(Scene& scene, Transform* canvas) {
    RectTransform* window = AddPanel(scene, "PaidToolWindow", canvas, {}, {}, "", {0, 0, 0, 0.5f});
    // Anchors on opposite corners make the window follow the canvas size; the size delta is added
    // to that, so zero means exactly the canvas.
    window->SetAnchors({0, 0}, {1, 1});
    window->SetSizeDelta({0, 0});  // the backdrop catches taps meant for the world
    RectTransform* panel = AddPanel(scene, "PaidToolPanel", &window->transform(), {0, -40}, {1000, 640},
                                    "panel", {0.09f, 0.11f, 0.15f, 0.97f});
    RectTransform* icon =
        AddPanel(scene, "ToolIcon", &panel->transform(), {}, {220, 220}, "", Color::white());
    // The offset is measured from the named corner with y upwards, so a top-left pin goes inward
    // with {60, -60} and the bottom-right buy button with {-50, 50}.
    PinTo(icon, {0, 1}, {60, -60});
    icon->gameObject().GetComponent<Image>()->preserveAspect = true;
    Text* name =
        AddLabel(scene, "ToolNameText", &panel->transform(), {}, {560, 90}, "", 56, TextAnchor::MiddleLeft);
    PinTo(RectTransform::Of(name->gameObject()), {0, 1}, {320, -70});
    Text* price = AddLabel(scene, "ToolPriceText", &panel->transform(), {}, {560, 80}, "", 52,
                           TextAnchor::MiddleLeft, {1.0f, 0.84f, 0.3f, 1});
    PinTo(RectTransform::Of(price->gameObject()), {0, 1}, {320, -170});
    Text* money = AddLabel(scene, "PaidToolMoneyText", &panel->transform(), {}, {560, 70}, "", 38,
                           TextAnchor::MiddleLeft, {0.75f, 0.8f, 0.88f, 1});
    PinTo(RectTransform::Of(money->gameObject()), {0, 0}, {60, 200});

    RectTransform* buy = AddPanel(scene, "BuyPaidToolButton", &panel->transform(), {}, {400, 132}, "button",
                                  {0.22f, 0.62f, 0.33f, 1});
    PinTo(buy, {1, 0}, {-50, 50});
    // The label spans the whole button, so it must let the pointer through for the tap to reach
    // the button beneath.
    AddLabel(scene, "Label", &buy->transform(), {}, {400, 132}, "<b>Buy</b>", 44, TextAnchor::MiddleCenter)
        ->raycastTarget = false;
    RectTransform* close = AddPanel(scene, "ClosePaidToolButton", &panel->transform(), {}, {120, 120},
                                    "button", {0.75f, 0.28f, 0.25f, 1});
    PinTo(close, {1, 1}, {-24, -18});
    AddPanel(scene, "Cross", &close->transform(), {}, {56, 56}, "close", Color::white())
        ->gameObject()
        .GetComponent<Image>()
        ->raycastTarget = false;

    // The script lives beside the window, not on it, so hiding the window does not deactivate the
    // script that has to open it again.
    auto* script =
        scene.CreateObject("PaidToolBuyPanelScript", canvas)->AddComponent<PaidToolBuyPanelScript>();
    script->panel = &window->gameObject();
    script->toolIconImage = icon->gameObject().GetComponent<Image>();
    script->toolNameText = name;
    script->toolPriceText = price;
    script->curMoney = money;
    Ref<PaidToolBuyPanelScript> ref(script);
    buy->gameObject().AddComponent<Button>()->onClick.Subscribe([ref] {
        if (ref) ref->Buy();
    });
    close->gameObject().AddComponent<Button>()->onClick.Subscribe([ref] {
        if (ref) ref->ShowPanel(false);
    });
    // A stand created after this loop gets no subscription and cannot open the panel.
    for (PaidToolInteractionObject* stand : scene.FindAll<PaidToolInteractionObject>(true))
        stand->buyPanelRequested.Subscribe([ref](const PaidToolData& tool) {
            if (!ref) return;
            // Filled before it is shown, so the previous tool's details never appear.
            ref->SetUpPanel(tool);
            ref->ShowPanel(true);
        });
    // Hiding the window takes the backdrop and both buttons with it, so the closed panel blocks no
    // taps.
    window->gameObject().SetActive(false);
    return script;
}

}  // namespace loam::content
