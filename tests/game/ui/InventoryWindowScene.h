/*
 * Puts the bag, its window and their templates into a scene that the caller owns. The bag is made
 * first, then the canvas with the panel and its grid, and last the window's fields are connected
 * to them. Nothing is started here: the caller writes its save files and adds further objects,
 * then calls Begin on the scene.
 */
#pragma once
// The bag's window built in code for the tests: managers (money, the bag with a small catalogue),
// a root canvas with the window (a grid of 100 × 100 slots, from (0, 0) upwards and to the right),
// and the slot, card, placeholder and shovel-slot templates.
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/managers/CurrencyManager.h"
#include "game/player/PlayerInventoryScript.h"
#include "game/ui/DraggableInventoryItem.h"
#include "game/ui/InventoryPanelScript.h"
#include "game/ui/InventorySlotScript.h"

namespace loam::game::testing {

// Plain pointers to objects that belong to the scene. After a restart they are stale until the
// window is built again.
struct InventoryWindow {
    PlayerInventoryScript* bag = nullptr;
    InventoryPanelScript* window = nullptr;
    Transform* content = nullptr;
};

// A bag's content from (type, count) pairs.
inline ItemCountMap Bag(std::initializer_list<std::pair<ItemType, int>> entries) {
    ItemCountMap m;
    for (auto [type, count] : entries)
        m.Set(type, count);
    return m;
}

inline ParametersUpgradeConfig UpgradesWithLargestBag(int largest) {
    ParametersUpgradeConfig c;
    // Two steps only. The last one sets how far placeholders fill the grid: with 15 slots and a
    // largest bag of 40 there are 25.
    c.InventoryUpgradeParameters = {{4, 0}, {largest, 100}};
    return c;
}

inline void SlotTemplate(GameObject& go) {
    // The same size as the grid's cells.
    go.AddComponent<RectTransform>()->SetSizeDelta({100, 100});
    go.AddComponent<Image>();
    go.AddComponent<InventorySlotScript>();
}

inline void CardTemplate(GameObject& go) {
    // Slightly smaller than its slot, 90 in 100, and with a single image that is also the one
    // showing the item.
    auto* rt = go.AddComponent<RectTransform>();
    rt->SetSizeDelta({90, 90});
    auto* hit = go.AddComponent<Image>();
    auto* card = go.AddComponent<DraggableInventoryItem>();
    card->itemImage = hit;
}

inline void PlainTemplate(GameObject& go) {
    // Looks like a slot but has no InventorySlotScript, so it cannot hold a card.
    go.AddComponent<RectTransform>()->SetSizeDelta({100, 100});
    go.AddComponent<Image>();
}

// `capacity` slots; the largest bag an upgrade buys is `largest`.
inline InventoryWindow BuildInventoryWindow(Scene& scene, std::shared_ptr<const TreasuresConfig> catalogue,
                                            int capacity, int largest) {
    InventoryWindow w;
    GameObject* managers = scene.CreateObject("Managers");
    managers->AddComponent<CurrencyManager>();
    w.bag = managers->AddComponent<PlayerInventoryScript>();
    // The bag and the window share one catalogue, so both look items up in the same data.
    w.bag->treasuresConfig = catalogue;
    // Set before the scene begins, because the window makes as many slots as the bag has room for.
    w.bag->SetUpNewMaxWeight(capacity);

    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    RectTransform* panel = CreateUIObject(scene, "InventoryPanel", &canvas->transform());
    // Anchored to all four corners with no extra size, the panel fills the canvas.
    panel->SetAnchors({0, 0}, {1, 1});
    panel->SetSizeDelta({0, 0});
    RectTransform* grid = CreateUIObject(scene, "Grid", &panel->transform());
    // Anchor and pivot both at the lower left put the grid's corner on the panel's corner, which
    // gives the slots fixed screen positions for the drags in the tests.
    grid->SetAnchors({0, 0}, {0, 0});
    grid->SetPivot({0, 0});
    grid->SetSizeDelta({1000, 1000});
    auto* layout = grid->gameObject().AddComponent<GridLayoutGroup>();
    layout->cellSize = {100, 100};
    Text* weight = CreateUIObject(scene, "Weight", &panel->transform())->gameObject().AddComponent<Text>();
    Text* money = CreateUIObject(scene, "Money", &panel->transform())->gameObject().AddComponent<Text>();

    w.window = panel->gameObject().AddComponent<InventoryPanelScript>();
    w.window->mainPanel = &panel->gameObject();
    w.window->contentTransform = &grid->transform();
    w.window->inventorySlotObj = SlotTemplate;
    w.window->computerItemPanelScript = CardTemplate;
    w.window->fakeInventorySlot = PlainTemplate;
    w.window->totalPriceText = weight;
    w.window->currentMoneyText = money;
    w.window->treasuresConfig = catalogue;
    w.window->upgradesConfig = std::make_shared<ParametersUpgradeConfig>(UpgradesWithLargestBag(largest));
    w.content = &grid->transform();
    return w;
}

}  // namespace loam::game::testing
