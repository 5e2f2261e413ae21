/*
 * Lays out the shop window as nested panels and wires its buttons to the scripts that do the
 * buying. ShopRow makes the parts that all five rows share; UpgradeRow adds a value text, a level
 * bar and a ParameterUpgradePanelScript, while BuildUpgradesWindow puts the two refill scripts on
 * plain rows itself. Price and value texts start empty, and the scripts are handed pointers to
 * them. The manager is handed the scripts, the window and the money text; afterwards the close
 * button and the upgrades tables reach the window only through its ShowPanel.
 */
#include "content/UpgradesWindowBuilder.h"

#include "content/SceneKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/ui/ShopPanels.h"
#include "game/ui/UpgradesPanelManager.h"
#include "game/world/UpgradesTableInteractionObject.h"

namespace loam::content {

using namespace loam::game;

namespace {

// Canvas units (1080 high): 120 units are about 48 dp on a 6.5" phone.
constexpr float kPanelW = 1640, kPanelH = 860, kRowW = 1520, kRowH = 132, kRowGap = 12;
const Color kPanel{0.09f, 0.11f, 0.15f, 0.97f};
const Color kRow{0.17f, 0.2f, 0.25f, 1};
const Color kGold{1.0f, 0.84f, 0.3f, 1};

// Places a text at the left edge of a row, centred vertically, with `x` as the offset from that
// edge. The box is 20 units lower than the row.
Text* RowLabel(Scene& s, const char* name, Transform* row, float x, float width, const char* text, float px,
               TextAnchor align, Color colour = Color::white()) {
    Text* t = AddLabel(s, name, row, {}, {width, kRowH - 20}, text, px, align, colour);
    PinTo(RectTransform::Of(t->gameObject()), {0, 0.5f}, {x, 0});
    // The label must not be a raycast target, or it would take presses that belong to what lies
    // behind it.
    t->raycastTarget = false;
    return t;
}

// The parts of a row that its script needs: the script is added to the object of `transform`, and
// `price` and `button` are copied into it.
struct Row {
    Transform* transform;
    Text* price;
    BuyButton button;
};

// A row: the picture, the title, (room for the panel's own parts), the price and the buy control.
Row ShopRow(Scene& s, Transform* parent, const std::string& name, int index, const char* icon,
            const char* title) {
    RectTransform* rt = AddPanel(s, (name + "Panel").c_str(), parent, {}, {kRowW, kRowH}, "panel", kRow);
    // Rows hang from the top of the panel, 144 units apart, below 140 units kept for the title
    // bar. Index 0 sits at -140 and index 4 at -716; with its height of 132 that last row ends at
    // 848, just inside the panel's 860, so a sixth row needs a taller panel.
    PinTo(rt, {0.5f, 1}, {0, -140 - index * (kRowH + kRowGap)});
    rt->gameObject().GetComponent<Image>()->raycastTarget = false;
    RectTransform* pic = AddPanel(s, "Icon", &rt->transform(), {}, {96, 96}, icon, Color::white());
    PinTo(pic, {0, 0.5f}, {22, 0});
    pic->gameObject().GetComponent<Image>()->preserveAspect = true;
    pic->gameObject().GetComponent<Image>()->raycastTarget = false;
    RowLabel(s, "Title", &rt->transform(), 140, 380, title, 40, TextAnchor::MiddleLeft);
    Row row{&rt->transform(), nullptr, {}};
    // The price box runs from 960 to 1180. The buy control is 300 wide and ends 10 short of the
    // row's right edge, so it starts at 1210, which leaves a gap of 30. Changing either width
    // means checking the other.
    row.price =
        RowLabel(s, "Price", &rt->transform(), kRowW - 560, 220, "", 42, TextAnchor::MiddleRight, kGold);
    RectTransform* buy =
        AddPanel(s, (name + "BuyButton").c_str(), &rt->transform(), {}, {300, 120}, "button", Color::white());
    PinTo(buy, {1, 0.5f}, {-10, 0});
    AddLabel(s, "Label", &buy->transform(), {}, {300, 120}, "<b>Buy</b>", 42, TextAnchor::MiddleCenter)
        ->raycastTarget = false;
    // The button goes on the same object as the image, which stays a raycast target, unlike the
    // other pictures and texts of the row.
    row.button.buyButton = buy->gameObject().AddComponent<Button>();
    row.button.buttonImage = buy->gameObject().GetComponent<Image>();
    return row;
}

// Builds an upgrade row on top of ShopRow. `type` tells the script which parameter it sells; the
// three upgrade rows otherwise differ only in name, place, icon and title.
ParameterUpgradePanelScript* UpgradeRow(Scene& s, Transform* parent, const std::string& name, int index,
                                        const char* icon, const char* title, UpgradeParameters type) {
    Row row = ShopRow(s, parent, name, index, icon, title);
    auto* panel = row.transform->gameObject().AddComponent<ParameterUpgradePanelScript>();
    panel->parameterType = type;
    panel->priceText = row.price;
    panel->button = row.button;
    // The value starts at 520, where the title's box ends (140 + 380), and stops at 820, well
    // before the price at 960.
    panel->valueChangeText =
        RowLabel(s, "Value", row.transform, 520, 300, "", 38, TextAnchor::MiddleLeft, {0.55f, 0.9f, 0.6f, 1});
    // The bar of levels under the value.
    RectTransform* track =
        AddPanel(s, "LevelBar", row.transform, {}, {300, 14}, "panel", {0.28f, 0.3f, 0.36f, 1});
    // Same left edge and width as the value text, lowered by 44 units from the row's middle.
    PinTo(track, {0, 0.5f}, {520, -44});
    track->gameObject().GetComponent<Image>()->raycastTarget = false;
    RectTransform* fill = AddPanel(s, "Fill", &track->transform(), {}, {}, "panel", {0.35f, 0.8f, 0.45f, 1});
    fill->gameObject().GetComponent<Image>()->raycastTarget = false;
    auto* bar = track->gameObject().AddComponent<Slider>();
    bar->fillRect = fill;
    // The slider serves as a display only, so the player cannot drag the level.
    bar->interactable = false;
    bar->SetValueWithoutNotify(0);
    panel->upgradeProgressBar = bar;
    // The handler captures a Ref instead of the raw pointer and tests it on each click, so that an
    // empty one makes the click do nothing.
    Ref<ParameterUpgradePanelScript> ref(panel);
    row.button.buyButton->onClick.Subscribe([ref] {
        if (ref) ref->BuyUpdate();
    });
    return panel;
}

}  // namespace

// Builds everything, wires the events, then hides the window. The tables must already be in the
// scene when this runs: one created later is not subscribed and would not open the window.
UpgradesPanelManager* BuildUpgradesWindow(Scene& scene, Transform* canvas) {
    RectTransform* window = AddPanel(scene, "UpgradesWindow", canvas, {}, {}, "", {0, 0, 0, 0.5f});
    // Anchors at opposite corners, together with the zero size delta, stretch the backdrop over
    // the whole canvas at any resolution.
    window->SetAnchors({0, 0}, {1, 1});
    window->SetSizeDelta({0, 0});  // the backdrop catches taps meant for the world
    RectTransform* panel =
        AddPanel(scene, "UpgradesPanel", &window->transform(), {0, -60}, {kPanelW, kPanelH}, "panel", kPanel);
    Text* title = AddLabel(scene, "Title", &panel->transform(), {}, {600, 70}, "<b>Upgrades and refills</b>",
                           46, TextAnchor::MiddleLeft);
    PinTo(RectTransform::Of(title->gameObject()), {0, 1}, {44, -40});
    Text* money = AddLabel(scene, "UpgradesMoneyText", &panel->transform(), {}, {360, 80}, "$0", 52,
                           TextAnchor::MiddleRight, kGold);
    // The close button takes up the 144 units next to the right edge (24 + 120), so the money is
    // set 170 in to stay clear of it.
    PinTo(RectTransform::Of(money->gameObject()), {1, 1}, {-170, -34});
    RectTransform* close = AddPanel(scene, "CloseUpgradesButton", &panel->transform(), {}, {120, 120},
                                    "button", {0.75f, 0.28f, 0.25f, 1});
    PinTo(close, {1, 1}, {-24, -14});
    AddPanel(scene, "Cross", &close->transform(), {}, {56, 56}, "close", Color::white())
        ->gameObject()
        .GetComponent<Image>()
        ->raycastTarget = false;
    auto* closeButton = close->gameObject().AddComponent<Button>();

    Transform* rows = &panel->transform();
    // The manager lives on an object beside the window, not inside it, so that hiding the window
    // does not deactivate the manager as well.
    auto* manager = scene.CreateObject("UpgradesPanelManager", canvas)->AddComponent<UpgradesPanelManager>();
    manager->windowPanel = &window->gameObject();
    manager->curMoneyText = money;
    manager->shovelUpgradePanel =
        UpgradeRow(scene, rows, "ShovelUpgrade", 0, "shovel", "Dig radius", UpgradeParameters::Shovel);
    manager->batteryUpgradePanel =
        UpgradeRow(scene, rows, "BatteryUpgrade", 1, "battery", "Battery", UpgradeParameters::Battery);
    manager->inventoryUpgradePanel = UpgradeRow(scene, rows, "InventoryUpgrade", 2, "item_old_bag",
                                                "Bag space", UpgradeParameters::Inventory);

    // The refills reuse the plain row: they have no level, hence no value text or bar. Index 3
    // continues the numbering of the upgrades.
    Row battery = ShopRow(scene, rows, "RefillBattery", 3, "battery", "Refill battery");
    auto* refillBattery = battery.transform->gameObject().AddComponent<RefillBatteryPanelScript>();
    refillBattery->priceText = battery.price;
    refillBattery->button = battery.button;
    Ref<RefillBatteryPanelScript> batteryRef(refillBattery);
    battery.button.buyButton->onClick.Subscribe([batteryRef] {
        // The result of the purchase is deliberately dropped, since the click has no use for it.
        if (batteryRef) (void)batteryRef->BuyBatteryRefill();
    });
    manager->refillBatteryPanelScript = refillBattery;

    Row health = ShopRow(scene, rows, "RefillHealth", 4, "heart", "Refill health");
    auto* refillHealth = health.transform->gameObject().AddComponent<RefillHealthPanelScript>();
    refillHealth->priceText = health.price;
    refillHealth->button = health.button;
    Ref<RefillHealthPanelScript> healthRef(refillHealth);
    health.button.buyButton->onClick.Subscribe([healthRef] {
        if (healthRef) (void)healthRef->BuyHealthRefill();
    });
    manager->refillHealthPanelScript = refillHealth;

    Ref<UpgradesPanelManager> ref(manager);
    closeButton->onClick.Subscribe([ref] {
        if (ref) ref->ShowPanel(false);
    });
    // All tables share the one window, and each subscription carries its own copy of the Ref.
    for (UpgradesTableInteractionObject* table : scene.FindAll<UpgradesTableInteractionObject>(true))
        table->upgradesPanelRequested.Subscribe([ref] {
            if (ref) ref->ShowPanel(true);
        });
    window->gameObject().SetActive(false);
    return manager;
}

}  // namespace loam::content
