/*
 * Adds a recipe page to an existing bag window, in the place of its slot grid, and a tab that
 * switches between the two. The craft manager receives the list to fill and a template for a row;
 * the row in turn hands its script a template for an ingredient cell, so rows and cells are made
 * on demand. A tap on a row goes to that row's script. The bag window needs its grid in place
 * before the build, since the page copies the grid's position and size.
 */
#include "content/CraftPanelBuilder.h"

#include "content/SceneKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/ui/CraftWindowManager.h"
#include "game/ui/InventoryButtonScript.h"
#include "game/ui/InventoryPanelScript.h"

namespace loam::content {

using namespace loam::game;

namespace {

// Canvas units (1080 high): 120 units are about 48 dp on a 6.5" phone.
constexpr float kRowH = 132, kCellW = 190;
const Color kRow{0.17f, 0.2f, 0.25f, 1};

// Takes no touches, so a picture inside a row does not keep taps from the row's button.
Image* Picture(Scene& s, const char* name, Transform* parent, Vector2 at, float size) {
    RectTransform* rt = AddPanel(s, name, parent, at, {size, size}, "", Color::white());
    auto* img = rt->gameObject().GetComponent<Image>();
    img->preserveAspect = true;
    img->raycastTarget = false;
    return img;
}

Text* Caption(Scene& s, const char* name, Transform* parent, Vector2 at, Vector2 size, const char* text,
              float px, Color colour = Color::white()) {
    Text* t = AddLabel(s, name, parent, at, size, text, px, TextAnchor::MiddleCenter, colour);
    t->raycastTarget = false;
    return t;
}

// One ingredient: its picture over its name, and the sign after it.
void CellTemplate(GameObject& go) {
    Scene& s = go.scene();
    go.AddComponent<RectTransform>()->SetSizeDelta({kCellW, kRowH});
    auto* cell = go.AddComponent<CraftIngredientPanelScript>();
    cell->ingredientItemIcon = Picture(s, "Icon", &go.transform(), {-22, 14}, 84);
    cell->ingredientNameText = Caption(s, "Name", &go.transform(), {-22, -46}, {146, 30}, "", 20);
    // Both signs occupy the same spot, so they are readable only with at most one of them active;
    // the cell's script gets the two objects to switch. Centred at 72 and 46 wide, a sign ends at
    // 95, exactly the right edge of a cell 190 wide.
    cell->plusSign = &Caption(s, "Plus", &go.transform(), {72, 10}, {46, 60}, "+", 48)->gameObject();
    cell->equivalenceSign =
        &Caption(s, "Equals", &go.transform(), {72, 10}, {46, 60}, "=", 48, {0.55f, 0.9f, 0.6f, 1})
             ->gameObject();
}

// One recipe: the cells, the result, the marks; a tap crafts it.
void RowTemplate(GameObject& go, float width) {
    Scene& s = go.scene();
    go.AddComponent<RectTransform>()->SetSizeDelta({width, kRowH});
    // Unlike the pictures and captions on it, this image stays open to touches: it is the surface
    // through which the button gets its taps.
    auto* back = go.AddComponent<Image>();
    back->sprite = "panel";
    back->color = kRow;
    auto* row = go.AddComponent<CraftRecipyPanelScript>();
    RectTransform* ready =
        AddPanel(s, "Available", &go.transform(), {}, {}, "panel", {0.22f, 0.62f, 0.33f, 0.35f});
    // Anchors at opposite corners with a zero size delta make the tint as large as the row. It is
    // created before the cells and the result, so it is drawn behind them.
    ready->SetAnchors({0, 0}, {1, 1});
    ready->SetSizeDelta({0, 0});
    ready->gameObject().GetComponent<Image>()->raycastTarget = false;
    row->availablePanel = &ready->gameObject();
    // Room for four cells, 4 x 190 = 760 units. A fifth would run into the result, so a recipe
    // with more ingredients needs a wider strip and a new resultX.
    RectTransform* cells = CreateUIObject(s, "Ingredients", &go.transform(), {}, {4 * kCellW, kRowH});
    PinTo(cells, {0, 0.5f}, {16, 0});
    cells->gameObject().AddComponent<HorizontalLayoutGroup>();
    row->ingredientsContent = &cells->transform();
    row->ingredientPanelObj = CellTemplate;
    // 16 + 760 + 30 = 806, which is 30 units past the end of the fourth cell.
    const float resultX = 16 + 4 * kCellW + 30;
    RectTransform* result = CreateUIObject(s, "Result", &go.transform(), {}, {200, kRowH});
    PinTo(result, {0, 0.5f}, {resultX, 0});
    row->cookItemIcon = Picture(s, "Icon", &result->transform(), {0, 14}, 90);
    row->recipyItemNameText = Caption(s, "Name", &result->transform(), {0, -46}, {200, 30}, "", 22);
    Text* hint = AddLabel(s, "TapToCraft", &go.transform(), {}, {220, 60}, "<b>Tap to craft</b>", 30,
                          TextAnchor::MiddleRight, {0.55f, 0.95f, 0.6f, 1});
    PinTo(RectTransform::Of(hint->gameObject()), {1, 0.5f}, {-24, 0});
    hint->raycastTarget = false;
    row->tapToCraftTextObj = &hint->gameObject();
    Ref<CraftRecipyPanelScript> ref(row);
    // The button is not tied to the green mark: a tap calls CraftItem whether or not the mark
    // shows, and its result is dropped.
    go.AddComponent<Button>()->onClick.Subscribe([ref] {
        if (ref) (void)ref->CraftItem();
    });
}

}  // namespace

// Returns null and builds nothing when the bag window has no grid, or its grid has no parent to
// hang the page on.
CraftWindowManager* BuildCraftPanel(Scene& scene, InventoryPanelScript& bagWindow) {
    Transform* gridT = bagWindow.contentTransform.Get();
    if (!gridT || !gridT->parent()) return nullptr;
    RectTransform* grid = RectTransform::Of(gridT->gameObject());
    Transform* panel = gridT->parent();
    // Read once: if the grid is moved or resized later, the page does not follow.
    const Vector2 size = grid->sizeDelta();

    // The page over the grid's place: a masked, scrolling column of recipes.
    RectTransform* page = AddPanel(scene, "CraftPanel", panel, grid->anchoredPosition(), size, "panel",
                                   {0.06f, 0.07f, 0.1f, 1});
    RectTransform* viewport = AddPanel(scene, "CraftList", &page->transform(), {}, size, "", Color::white());
    viewport->gameObject().AddComponent<Mask>()->showMaskGraphic = false;
    // Rows are 20 units narrower than the page, a margin of 10 on each side to match the 10 above
    // the first row.
    const float rowW = size.x - 20;
    RectTransform* list = CreateUIObject(scene, "Recipes", &viewport->transform(), {}, {rowW, 0});
    PinTo(list, {0.5f, 1}, {0, -10});
    list->gameObject().AddComponent<VerticalLayoutGroup>()->spacing = 10;
    list->gameObject().AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = viewport->gameObject().AddComponent<ScrollRect>();
    scroll->content = list;
    scroll->viewport = viewport;

    // Placed next to the bag window's object and not under the page, so switching the page off
    // does not switch the manager off too.
    auto* craft = scene.CreateObject("CraftWindowManager", bagWindow.transform().parent())
                      ->AddComponent<CraftWindowManager>();
    craft->content = &list->transform();
    // The width is captured by value because the template can run long after this function has
    // returned.
    craft->recipyPanel = [rowW](GameObject& go) { RowTemplate(go, rowW); };

    // The tab in the header: "Craft" shows the recipes, "Bag" the slots again.
    RectTransform* tab =
        AddPanel(scene, "CraftTabButton", panel, {}, {250, 120}, "button", {0.25f, 0.42f, 0.62f, 1});
    PinTo(tab, {0, 1}, {640, -14});
    Text* tabLabel = Caption(scene, "Label", &tab->transform(), {}, {250, 120}, "<b>Craft</b>", 40);
    Ref<GameObject> pageRef(&page->gameObject()), gridRef(&gridT->gameObject());
    Ref<Text> labelRef(tabLabel);
    tab->gameObject().AddComponent<Button>()->onClick.Subscribe([pageRef, gridRef, labelRef] {
        if (!pageRef || !gridRef) return;
        // The page's own active flag is the state, so no separate variable can drift from it. On
        // the first tap the page is inactive: `crafting` becomes true, the page shows, the grid
        // hides and the tab reads "Bag"; the next tap reverses all of it.
        const bool crafting = !pageRef->activeSelf();
        pageRef->SetActive(crafting);
        gridRef->SetActive(!crafting);
        if (labelRef) labelRef->text = crafting ? "<b>Bag</b>" : "<b>Craft</b>";
    });
    // Has to agree with the tab's first label, "Craft", which offers the page that is not showing.
    page->gameObject().SetActive(false);

    // The bag's control shows a gear while some recipe can be made.
    if (GameObject* open = scene.Find("OpenInventoryButton")) {
        // The bag's control is looked up by name during the build, so it must already exist;
        // without it the panel works but gets no marker.
        RectTransform* mark = AddPanel(scene, "CraftMarker", &open->transform(), {}, {52, 52}, "circle",
                                       {0.25f, 0.75f, 0.35f, 1});
        PinTo(mark, {1, 1}, {4, 4});
        mark->gameObject().GetComponent<Image>()->raycastTarget = false;
        Picture(scene, "Gear", &mark->transform(), {}, 36)->sprite = "gear";
        open->AddComponent<InventoryButtonScript>()->craftMarker = &mark->gameObject();
        mark->gameObject().SetActive(false);
    }
    return craft;
}

}  // namespace loam::content
