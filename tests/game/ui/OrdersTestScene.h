/*
 * Builds a small orders scene in code and hands back pointers to its parts, so that tests need no
 * scene file. MakeOrder and MakePool prepare the pool, BuildOrdersScene wires managers, buttons
 * and panel but leaves Begin to the caller, and the panel's cards are built by BuildOrderCard.
 * Tests find cards and labels by name, so renaming an object here breaks those lookups.
 */
#pragma once
// The small scene of the orders tests, built in code with every widget named:
//   Managers                ReputationManager, CurrencyManager, OrdersManager (in that order)
//   Canvas
//     OrdersButton          Button (opens the window), OrdersPanelButtonScript
//       OrdersIndicator
//     OrdersPanel           OrdersPanelScript
//       OrdersWindow        the window shown and hidden (starts hidden)
//         CloseOrdersButton Button (closes it)
//         OrdersContent     parent of the cards
// A card ("OrderCard<slot>") holds CustomerIcon, OrderText, OrderDescriptionText, MoneyRewardText,
// ReputationRewardText, ProgressSlider (with its Fill) and OrderCompletedPanel/CollectButton.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/configs/OrdersConfig.h"
#include "game/configs/ReputationLVLsConfig.h"
#include "game/managers/CurrencyManager.h"
#include "game/managers/OrdersManager.h"
#include "game/managers/ReputationManager.h"
#include "game/ui/OrderContainerScript.h"
#include "game/ui/OrdersPanelButtonScript.h"
#include "game/ui/OrdersPanelScript.h"

namespace loam::game::test {

// The defaults suit tests that care just about ore and number: level 0 is open from the start, and
// an empty icon stands for an order without a picture.
inline OrderData MakeOrder(OreType ore, int number, int level = 0, int money = 10, int reputation = 1,
                           std::string icon = "", std::string description = "") {
    OrderData o;
    o.NeededReputationLVL = level;
    o.NeededOre = ore;
    o.NeededNumber = number;
    o.OrderDescription = std::move(description);
    o.customer_Icon = std::move(icon);
    o.MoneyReward = money;
    o.ReputationReward = reputation;
    return o;
}

inline std::shared_ptr<const OrdersConfig> MakePool(std::vector<OrderData> orders) {
    auto pool = std::make_shared<OrdersConfig>();
    pool->orders = std::move(orders);
    return pool;
}

// A pool of `count` level-0 orders of Sand, order i wanting i + 1 units.
inline std::shared_ptr<const OrdersConfig> SandPool(int count) {
    std::vector<OrderData> orders;
    // The need starts at 1 because an order for 0 units counts as filled from the start;
    // SandPool(3) wants 1, 2 and 3.
    for (int i = 0; i < count; ++i)
        orders.push_back(MakeOrder(OreType::Sand, i + 1));
    return MakePool(std::move(orders));
}

// The card template: an OrderContainerScript with every label, bar and overlay set.
inline void BuildOrderCard(GameObject& card) {
    Scene& scene = card.scene();
    // This is the bare template name; a card in the panel is looked up with its slot number
    // appended, as in OrderCard0.
    card.name = "OrderCard";
    card.AddComponent<RectTransform>()->SetSizeDelta({600, 200});
    auto* script = card.AddComponent<OrderContainerScript>();
    Transform* t = &card.transform();
    auto* icon = CreateUIObject(scene, "CustomerIcon", t)->gameObject().AddComponent<Image>();
    // A picture of the template's own lets a test see whether an order without an icon leaves it
    // in place.
    icon->sprite = "template_customer";
    script->customerIconImage = icon;
    script->orderText = CreateUIObject(scene, "OrderText", t)->gameObject().AddComponent<Text>();
    script->orderDescriptionText =
        CreateUIObject(scene, "OrderDescriptionText", t)->gameObject().AddComponent<Text>();
    script->moneyRewardText = CreateUIObject(scene, "MoneyRewardText", t)->gameObject().AddComponent<Text>();
    script->reputationRewardText =
        CreateUIObject(scene, "ReputationRewardText", t)->gameObject().AddComponent<Text>();
    auto* sliderRect = CreateUIObject(scene, "ProgressSlider", t, {0, -80}, {500, 20});
    auto* slider = sliderRect->gameObject().AddComponent<Slider>();
    // The slider serves as a progress bar, so the player must not be able to drag it.
    slider->interactable = false;
    slider->fillRect = CreateUIObject(scene, "Fill", &sliderRect->transform());
    script->progressSlider = slider;
    auto* overlay = CreateUIObject(scene, "OrderCompletedPanel", t);
    script->orderCompletedPanel = &overlay->gameObject();
    // The button is a child of the overlay, so it is hidden together with it until the order is
    // complete.
    auto* collect =
        CreateUIObject(scene, "CollectButton", &overlay->transform())->gameObject().AddComponent<Button>();
    // The handler holds a Ref and tests it before use, so a press after the card's script is gone
    // does nothing, where a plain pointer would dangle.
    Ref<OrderContainerScript> ref(script);
    collect->onClick.Subscribe([ref] {
        if (ref) ref->CollectReward();
    });
    overlay->gameObject().SetActive(false);
}

// The pointers lead to objects that belong to the scene, so they are of use for as long as those
// objects live. They are null until BuildOrdersScene has filled them in.
struct OrdersScene {
    ReputationManager* reputation = nullptr;
    CurrencyManager* currency = nullptr;
    OrdersManager* orders = nullptr;
    OrdersPanelScript* panel = nullptr;
    GameObject* window = nullptr;
    Button* openButton = nullptr;
    Button* closeButton = nullptr;
    OrdersPanelButtonScript* indicatorScript = nullptr;
    GameObject* indicator = nullptr;
};

// Builds the scene (not begun). Thresholds 10, 20, 30 unless given.
inline OrdersScene BuildOrdersScene(Scene& scene, std::shared_ptr<const OrdersConfig> pool, int slots,
                                    std::vector<int> thresholds = {10, 20, 30}) {
    OrdersScene s;
    GameObject* managers = scene.CreateObject("Managers");
    s.reputation = managers->AddComponent<ReputationManager>();
    // With the default thresholds, 10 points of reputation lead to level 1. The configs and the
    // slot count are set here, before the caller begins the scene.
    s.reputation->reputationLVLs =
        std::make_shared<ReputationLVLsConfig>(ReputationLVLsConfig{std::move(thresholds)});
    s.currency = managers->AddComponent<CurrencyManager>();
    s.orders = managers->AddComponent<OrdersManager>();
    s.orders->ordersConfig = std::move(pool);
    s.orders->neededNumberOfOrders = slots;

    Transform* root = &CreateCanvas(scene, "Canvas")->transform();

    auto* buttonRect = CreateUIObject(scene, "OrdersButton", root, {800, 400}, {120, 120});
    buttonRect->gameObject().AddComponent<Image>();
    s.openButton = buttonRect->gameObject().AddComponent<Button>();
    s.indicatorScript = buttonRect->gameObject().AddComponent<OrdersPanelButtonScript>();
    s.indicator =
        &CreateUIObject(scene, "OrdersIndicator", &buttonRect->transform(), {40, 40}, {30, 30})->gameObject();
    s.indicator->AddComponent<Image>();
    s.indicator->SetActive(false);
    s.indicatorScript->indicator = s.indicator;

    auto* panelRect = CreateUIObject(scene, "OrdersPanel", root, {}, {1920, 1080});
    // The panel script sits on the parent of the window, not on the window itself, so hiding the
    // window does not deactivate the script.
    s.panel = panelRect->gameObject().AddComponent<OrdersPanelScript>();
    auto* windowRect = CreateUIObject(scene, "OrdersWindow", &panelRect->transform(), {}, {1400, 900});
    s.window = &windowRect->gameObject();
    s.window->AddComponent<Image>();
    auto* closeRect =
        CreateUIObject(scene, "CloseOrdersButton", &windowRect->transform(), {650, 400}, {80, 80});
    closeRect->gameObject().AddComponent<Image>();
    s.closeButton = closeRect->gameObject().AddComponent<Button>();
    auto* content = CreateUIObject(scene, "OrdersContent", &windowRect->transform(), {}, {1300, 800});
    s.panel->panel = s.window;
    s.panel->contentTransform = &content->transform();
    // The card template is the function above and not an object in the scene, so the content
    // starts without children.
    s.panel->orderPanel = BuildOrderCard;
    s.window->SetActive(false);

    Ref<OrdersPanelScript> panelRef(s.panel);
    s.openButton->onClick.Subscribe([panelRef] {
        if (panelRef) panelRef->ShowPanel(true);
    });
    s.closeButton->onClick.Subscribe([panelRef] {
        if (panelRef) panelRef->ShowPanel(false);
    });
    return s;
}

// The card of a slot (found even while the window is hidden).
inline OrderContainerScript* Card(Scene& scene, int slot) {
    // While the window is hidden, the cards under it are not active in the scene, and a search
    // limited to active objects would miss them. A slot without a card gives null.
    GameObject* card = scene.FindIncludingInactive("OrderCard" + std::to_string(slot));
    return card ? card->GetComponent<OrderContainerScript>() : nullptr;
}

}  // namespace loam::game::test
