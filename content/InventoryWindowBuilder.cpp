/*
 * Builds the bag's window, its open and close buttons, and the script behind them. The grid starts
 * without slots: InventoryPanelScript is given the grid and four template functions, each of which
 * turns a bare object into a slot or a card. Both buttons go through the script's TurnPanel. The
 * window is hidden last, once its parts are made and wired.
 */
#include "content/InventoryWindowBuilder.h"

#include "content/SceneKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/ui/DraggableInventoryItem.h"
#include "game/ui/InventoryPanelScript.h"
#include "game/ui/InventorySlotScript.h"

namespace loam::content {

using namespace loam::game;

namespace {

// Canvas units (1080 high): 48 dp on a 6.5" phone is about 120 units; slots are a little more.
constexpr float kCell = 132, kGap = 14;
constexpr int kColumns = 9;
const Color kPanel{0.09f, 0.11f, 0.15f, 0.96f};
const Color kSlot{0.2f, 0.23f, 0.29f, 1};
const Color kCard{0.33f, 0.37f, 0.45f, 1};
const Color kLocked{0.14f, 0.16f, 0.2f, 1};

Text* AddText(Scene& s, const char* name, Transform* parent, Vector2 at, Vector2 size, float px,
              TextAnchor align = TextAnchor::MiddleCenter) {
    auto* t = CreateUIObject(s, name, parent, at, size)->gameObject().AddComponent<Text>();
    t->fontSize = px;
    t->alignment = align;
    return t;
}

// Like the other templates, this expects an object without a RectTransform and adds one first,
// because the image and the children are placed through it. Of the slot templates, only this one
// adds an InventorySlotScript; the locked and shovel slots are just pictures.
void SlotTemplate(GameObject& go) {
    go.AddComponent<RectTransform>()->SetSizeDelta({kCell, kCell});
    AddImage(RectTransform::Of(go), "panel", kSlot);
    go.AddComponent<InventorySlotScript>();
}

void LockedTemplate(GameObject& go) {
    Scene& s = go.scene();
    go.name = "LockedSlot";
    go.AddComponent<RectTransform>()->SetSizeDelta({kCell, kCell});
    AddImage(RectTransform::Of(go), "panel", kLocked);
    RectTransform* lock = CreateUIObject(s, "Lock", &go.transform(), {}, {52, 52});
    // The icon lets the pointer through, so the slot's own panel is what gets hit.
    AddImage(lock, "lock", {1, 1, 1, 0.25f})->raycastTarget = false;
}

void ShovelTemplate(GameObject& go) {
    Scene& s = go.scene();
    go.name = "ShovelSlot";
    go.AddComponent<RectTransform>()->SetSizeDelta({kCell, kCell});
    AddImage(RectTransform::Of(go), "panel", {0.27f, 0.3f, 0.2f, 1});
    RectTransform* icon = CreateUIObject(s, "Icon", &go.transform(), {0, 10}, {84, 84});
    AddImage(icon, "shovel", Color::white())->preserveAspect = true;
    AddText(s, "Name", &go.transform(), {0, -48}, {kCell - 8, 28}, 22)->text = "Shovel";
}

// Fills in the item card and gives its DraggableInventoryItem references to the picture, name and
// marks. The icon, name and marks ignore the pointer, so a press anywhere on the card lands on its
// background, on the same object as the drag script.
void CardTemplate(GameObject& go) {
    Scene& s = go.scene();
    auto* rt = go.AddComponent<RectTransform>();
    StretchOver(rt, 6);
    auto* card = go.AddComponent<DraggableInventoryItem>();
    card->itemImage = AddImage(rt, "panel", kCard);
    RectTransform* icon = CreateUIObject(s, "Icon", &go.transform(), {0, 10}, {80, 80});
    card->itemIcon = AddImage(icon, "", Color::white());
    card->itemIcon->preserveAspect = true;
    card->itemIcon->raycastTarget = false;
    Text* name = AddText(s, "Name", &go.transform(), {0, -45}, {kCell - 16, 26}, 20);
    name->raycastTarget = false;
    card->nameText = name;
    // Corner marks: a coin for things to sell, a gear for craft ingredients.
    RectTransform* sell = CreateUIObject(s, "SellIcon", &go.transform(), {0, 0}, {30, 30});
    sell->SetAnchors({1, 1}, {1, 1});
    sell->SetAnchoredPosition({-18, -18});
    AddImage(sell, "coin", {1, 0.85f, 0.35f, 1})->raycastTarget = false;
    card->sellIcon = &sell->gameObject();
    // Takes the same corner as the coin. Neither mark is hidden here; the card script has both
    // references to choose with.
    RectTransform* craft = CreateUIObject(s, "CraftIcon", &go.transform(), {0, 0}, {30, 30});
    craft->SetAnchors({1, 1}, {1, 1});
    craft->SetAnchoredPosition({-18, -18});
    AddImage(craft, "gear", {0.6f, 0.85f, 1, 1})->raycastTarget = false;
    card->craftIcon = &craft->gameObject();
}

}  // namespace

InventoryPanelScript* BuildInventoryWindow(Scene& scene, Transform* canvas) {
    RectTransform* window = CreateUIObject(scene, "InventoryWindow", canvas);
    StretchOver(window);
    AddImage(window, "", {0, 0, 0, 0.45f});  // the backdrop catches taps meant for the world

    // Nine cells and eight gaps give 1188 + 112 = 1300 units across; five rows give 660 + 56 = 716
    // down. The panel becomes 1380 × 906.
    const float gridW = kColumns * kCell + (kColumns - 1) * kGap;
    const float gridH = 5 * kCell + 4 * kGap;
    RectTransform* panel =
        CreateUIObject(scene, "InventoryPanel", &window->transform(), {0, -60}, {gridW + 80, gridH + 190});
    AddImage(panel, "panel", kPanel);
    Text* title = AddText(scene, "Title", &panel->transform(), {0, 0}, {400, 60}, 46, TextAnchor::MiddleLeft);
    title->text = "<b>Bag</b>";
    auto* titleRt = RectTransform::Of(title->gameObject());
    // Anchor and pivot both go to the top left, so the position is simply the distance from that
    // corner and does not depend on the text's size.
    titleRt->SetAnchors({0, 1}, {0, 1});
    titleRt->SetPivot({0, 1});
    titleRt->SetAnchoredPosition({44, -30});
    Text* weight =
        AddText(scene, "WeightText", &panel->transform(), {0, 0}, {320, 60}, 34, TextAnchor::MiddleLeft);
    auto* weightRt = RectTransform::Of(weight->gameObject());
    weightRt->SetAnchors({0, 1}, {0, 1});
    weightRt->SetPivot({0, 1});
    weightRt->SetAnchoredPosition({260, -30});
    weight->color = {0.75f, 0.8f, 0.88f, 1};
    Text* money =
        AddText(scene, "MoneyText", &panel->transform(), {0, 0}, {300, 60}, 40, TextAnchor::MiddleRight);
    auto* moneyRt = RectTransform::Of(money->gameObject());
    moneyRt->SetAnchors({1, 1}, {1, 1});
    moneyRt->SetPivot({1, 1});
    // The close button takes up the 144 units nearest the right edge (24 + 120), so the money ends
    // 36 units short of it.
    moneyRt->SetAnchoredPosition({-180, -30});
    money->color = {1.0f, 0.84f, 0.3f, 1};

    RectTransform* close = CreateUIObject(scene, "CloseInventoryButton", &panel->transform(), {}, {120, 120});
    close->SetAnchors({1, 1}, {1, 1});
    close->SetPivot({1, 1});
    close->SetAnchoredPosition({-24, -14});
    AddImage(close, "button", {0.75f, 0.28f, 0.25f, 1});
    RectTransform* cross = CreateUIObject(scene, "Cross", &close->transform(), {}, {56, 56});
    AddImage(cross, "close", Color::white())->raycastTarget = false;
    auto* closeButton = close->gameObject().AddComponent<Button>();

    // Shifted down by 50, the grid leaves 145 units of panel above it for the header, enough for
    // the close button that ends at 134, and 45 below.
    RectTransform* grid =
        CreateUIObject(scene, "InventoryGrid", &panel->transform(), {0, -50}, {gridW, gridH});
    auto* layout = grid->gameObject().AddComponent<GridLayoutGroup>();
    layout->cellSize = {kCell, kCell};
    layout->spacing = {kGap, kGap};

    // On an object of its own that stays active: the window is built at scene start while hidden.
    auto* script = scene.CreateObject("InventoryPanelScript", canvas)->AddComponent<InventoryPanelScript>();
    script->mainPanel = &window->gameObject();
    script->contentTransform = &grid->transform();
    // Despite the field's name, this is the weight label; the money has its own field on the next
    // line.
    script->totalPriceText = weight;
    script->currentMoneyText = money;
    // Functions, not objects, are handed over, so no template instance has to be kept hidden in
    // the scene. They must match their fields: the card goes into computerItemPanelScript.
    script->inventorySlotObj = SlotTemplate;
    script->computerItemPanelScript = CardTemplate;
    script->fakeInventorySlot = LockedTemplate;
    script->fakeShovelSlot = ShovelTemplate;
    // Both buttons share this Ref and test it, so a tap after the script is gone does nothing.
    Ref<InventoryPanelScript> ref(script);
    closeButton->onClick.Subscribe([ref] {
        if (ref) ref->TurnPanel(false);
    });

    // The control that opens it: a round bag button at the upper right, under the money.
    RectTransform* open = CreateUIObject(scene, "OpenInventoryButton", canvas, {}, {136, 136});
    open->SetAnchors({1, 1}, {1, 1});
    open->SetPivot({1, 1});
    open->SetAnchoredPosition({-36, -132});
    AddImage(open, "circle", {0.09f, 0.11f, 0.15f, 0.85f});
    RectTransform* bagIcon = CreateUIObject(scene, "Icon", &open->transform(), {}, {96, 96});
    AddImage(bagIcon, "item_old_bag", Color::white())->raycastTarget = false;
    open->gameObject().AddComponent<Button>()->onClick.Subscribe([ref] {
        if (ref) ref->TurnPanel(true);
    });
    // Only the window is switched off; the script and the open button live outside it and keep
    // working.
    window->gameObject().SetActive(false);
    return script;
}

}  // namespace loam::content
