/*
 * Fills one cell from an item type, taking the picture from the entry the bag's window finds and
 * the name from the type itself.
 */
#include "game/ui/CraftIngredientPanelScript.h"

#include "game/ui/InventoryPanelScript.h"
#include "game/utils/EnumHelper.h"

namespace loam::game {

void CraftIngredientPanelScript::SetUpIngredientPanel(ItemType type, bool last) {
    itemType = type;
    isLastIngridient = last;
    InventoryPanelScript* window = InventoryPanelScript::Existing();
    // Without a window or an entry the cell only lacks its picture; its type is set, so the recipe
    // row can still count it.
    itemData = window ? window->GetTreasureData(type) : nullptr;
    if (Image* i = ingredientItemIcon.Get()) i->sprite = itemData ? itemData->treasureIcon : std::string();
    if (Text* t = ingredientNameText.Get()) t->text = EnumHelper::GetFormattedEnumName(type);
    TurnRightSign();
}

void CraftIngredientPanelScript::TurnRightSign() {
    // Exactly one sign is wanted; a sole ingredient is also the last and gets the equals sign.
    if (GameObject* p = plusSign.Get()) p->SetActive(!isLastIngridient);
    if (GameObject* e = equivalenceSign.Get()) e->SetActive(isLastIngridient);
}

void CraftIngredientPanelScript::IsIngredientAwailable(bool available) {
    if (Image* i = ingredientItemIcon.Get()) i->color = available ? kHave : kLack;
}

}  // namespace loam::game
