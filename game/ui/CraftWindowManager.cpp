/*
 * Makes a row for each recipe that has none yet and sums the rows up in one flag. Both steps run
 * at start and again after each layout save; createdRecipies keeps the repeated set-up from making
 * a second row.
 */
#include "game/ui/CraftWindowManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/configs/ConfigAssets.h"
#include "game/ui/InventoryPanelScript.h"

namespace loam::game {

void CraftWindowManager::OnStart() {
    if (InventoryPanelScript* window = InventoryPanelScript::Existing()) {
        // Remembered so that OnDestroy removes the listener, which captures this, from the very
        // window it was added to.
        window_ = window;
        window->layoutSaved.Subscribe(
            [this] {
                SetUpCraftPanel();
                RefreshCraftItemPanels();
            },
            this);
    }
    // Run directly as well, so the rows exist before the first save and even without a window.
    SetUpCraftPanel();
    RefreshCraftItemPanels();
}

void CraftWindowManager::OnDestroy() {
    if (InventoryPanelScript* window = window_.Get()) window->layoutSaved.UnsubscribeAll(this);
    Singleton::OnDestroy();
}

void CraftWindowManager::SetUpCraftPanel() {
    if (!craftRecipesConfig) craftRecipesConfig = ConfigAssets::Get<CraftRecipesConfig>();
    Log::Info("Number of Recipies: {0}", craftRecipesConfig->items.size());
    for (const RecipyData& recipe : craftRecipesConfig->items) {
        if (std::find(createdRecipies.begin(), createdRecipies.end(), recipe) != createdRecipies.end())
            continue;
        GameObject* go = gameObject().scene().SpawnLocal(recipyPanel, content.Get());
        auto* row = go ? go->GetComponent<CraftRecipyPanelScript>() : nullptr;
        // A row that fails to spawn is not recorded, so its recipe is tried again at the next
        // layout save.
        if (!row) continue;
        go->name = "Recipe" + std::to_string(craftRecipies.size());
        row->SetUpRecipyPanel(recipe);
        craftRecipies.push_back(row);
        createdRecipies.push_back(recipe);
    }
}

void CraftWindowManager::RefreshCraftItemPanels() {
    bool any = false;
    for (auto& ref : craftRecipies)
        if (CraftRecipyPanelScript* row = ref.Get()) {
            // Called for each live row, even once one is available, because it also refreshes that
            // row's tints and marks.
            row->CheckAvailabilityOfIngredients();
            any = any || row->isAvailableToCraft;
        }
    isAnyCraftAvailable_ = any;
}

}  // namespace loam::game
