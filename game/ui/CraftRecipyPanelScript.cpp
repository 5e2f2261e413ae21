/*
 * Lays out a recipe as one cell per unit and crafts it. The cells then serve as the working list:
 * the availability check deals the stock out to them in order, and crafting weighs and spends one
 * item per cell. SetUpRecipyPanel has to run first, and CraftItem repeats the check before it
 * touches the bag. Ingredient counts come from the bag's window, while weights and the result go
 * through the player's bag.
 */
#include "game/ui/CraftRecipyPanelScript.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/storage/AtomicAction.h"
#include "game/configs/EnumTraits.h"
#include "game/player/PlayerInventoryScript.h"
#include "game/ui/InventoryPanelScript.h"
#include "game/utils/EnumHelper.h"
#include "game/utils/PlayerNotices.h"

namespace loam::game {

int CraftRecipyPanelScript::CountNumberOfIngredients() const {
    int total = 0;
    for (const RecipyItem& item : recipyData.recipyItems)
        total += std::max(0, item.number);
    return total;
}

// Meant to run once per row: cells are appended and earlier ones are not removed.
void CraftRecipyPanelScript::SetUpRecipyPanel(const RecipyData& recipe) {
    recipyData = recipe;
    // Needed before the loop to recognise the last cell: ingredients of 2 and 1 units give 3, so
    // position 2 gets the equals sign.
    const int total = CountNumberOfIngredients();
    int position = 0;
    for (const RecipyItem& item : recipyData.recipyItems)
        for (int k = 0; k < item.number; ++k, ++position) {
            GameObject* go = gameObject().scene().SpawnLocal(ingredientPanelObj, ingredientsContent.Get());
            auto* cell = go ? go->GetComponent<CraftIngredientPanelScript>() : nullptr;
            // Position still advances here, so a cell that cannot be made does not shift which one
            // is last.
            if (!cell) continue;
            cell->SetUpIngredientPanel(item.ingredientItem, position == total - 1);
            ingredientPanelScripts.push_back(cell);
        }
    InventoryPanelScript* window = InventoryPanelScript::Existing();
    const TreasureData* result = window ? window->GetTreasureData(recipyData.itemToCreate) : nullptr;
    if (Image* i = cookItemIcon.Get()) i->sprite = result ? result->treasureIcon : std::string();
    if (Text* t = recipyItemNameText.Get())
        t->text = EnumHelper::GetFormattedEnumName(recipyData.itemToCreate);
    CheckAvailabilityOfIngredients();
}

void CraftRecipyPanelScript::CheckAvailabilityOfIngredients() {
    InventoryPanelScript* window = InventoryPanelScript::Existing();
    // One stock per type, so an ingredient listed twice in the recipe draws on the same count.
    std::map<ItemType, int> have;
    for (const RecipyItem& item : recipyData.recipyItems)
        have[item.ingredientItem] = window ? window->GetItemCount(item.ingredientItem) : 0;
    bool missing = false;
    for (auto& ref : ingredientPanelScripts) {
        CraftIngredientPanelScript* cell = ref.Get();
        if (!cell) continue;
        // A reference, so each cell lowers the stock for the next. With 1 item and two cells of
        // its type, the first turns white, the second grey, and the row is not available.
        int& left = have[cell->itemType];
        cell->IsIngredientAwailable(left >= 1);
        if (left >= 1)
            --left;
        else
            missing = true;
    }
    isAvailableToCraft = !missing && !ingredientPanelScripts.empty();
    if (GameObject* a = availablePanel.Get()) a->SetActive(isAvailableToCraft);
    if (GameObject* t = tapToCraftTextObj.Get()) t->SetActive(isAvailableToCraft);
}

bool CraftRecipyPanelScript::CraftItem() {
    CheckAvailabilityOfIngredients();  // the bag as it is now
    if (!isAvailableToCraft) return false;
    InventoryPanelScript* window = InventoryPanelScript::Existing();
    PlayerInventoryScript* bag = PlayerInventoryScript::Existing();
    if (!window || !bag) return false;
    // Room for the result once the ingredients are gone, tested before anything is spent.
    long long spent = 0;
    // The room test gets the net change in weight: a result of 9 made from items of 3 and 4 needs
    // room for 2.
    for (auto& ref : ingredientPanelScripts)
        if (CraftIngredientPanelScript* cell = ref.Get()) spent += bag->GetTreasureWeight(cell->itemType);
    if (!bag->HasRoomForWeight(bag->GetTreasureWeight(recipyData.itemToCreate) - spent)) {
        Log::Info("Not Enough Space In The Bag!");
        PlayerNotices::Show("Not Enough Space In The Bag!", 0);
        return false;
    }
    {
        // The ingredients, the result and the layout are one change: a kill never loses the
        // ingredients without the result, nor gives the result twice.
        AtomicAction craft("craft");
        // Spending comes before adding, because the room test counted on the ingredients' weight
        // being gone when the result enters.
        for (auto& ref : ingredientPanelScripts)
            if (CraftIngredientPanelScript* cell = ref.Get()) window->SpendOneObjectOfType(cell->itemType);
        if (!bag->AddTreasureToInventoryByDragging(recipyData.itemToCreate, 1))
            Log::Error("Craft of {0}: the bag refused the result after the room test",
                       EnumNameOrNumber(recipyData.itemToCreate));
        // Has to stay ahead of the commit, as the layout belongs to the same change.
        window->SetUpWindow(bag->collectedTreasures);
        (void)craft.Commit();  // a failure is logged, reported to StorageHealth and replayed later
    }
    return true;
}

}  // namespace loam::game
