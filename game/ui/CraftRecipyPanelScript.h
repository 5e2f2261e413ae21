#pragma once
// One craft recipe's row: a cell per unit of every ingredient, then the result's picture and name,
// and the marks shown when the bag's layout holds every ingredient. A tap crafts it: the
// ingredients leave the bag and one result enters it, as one change on disk. Main thread.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/configs/RecipyData.h"
#include "game/ui/CraftIngredientPanelScript.h"

namespace loam::game {

class CraftRecipyPanelScript : public Component {
    LOAM_COMPONENT(CraftRecipyPanelScript)
public:
    ObjectTemplate ingredientPanelObj;  // one cell: an object with a CraftIngredientPanelScript
    Ref<Transform> ingredientsContent;
    Ref<Image> cookItemIcon;
    Ref<Text> recipyItemNameText;
    Ref<GameObject> availablePanel;
    Ref<GameObject> tapToCraftTextObj;

    RecipyData recipyData;
    std::vector<Ref<CraftIngredientPanelScript>> ingredientPanelScripts;
    bool isAvailableToCraft = false;

    void SetUpRecipyPanel(const RecipyData& recipe);
    // The number of cells: the sum of the items' numbers, a negative number counting as 0.
    int CountNumberOfIngredients() const;
    // Tints every cell by what the bag's slots hold (one card per cell) and sets
    // isAvailableToCraft. A recipe without cells is never available (it would make an item from
    // nothing).
    void CheckAvailabilityOfIngredients();
    // Crafts when available and the bag has room for the result once the ingredients are gone;
    // otherwise changes nothing (the full bag says "Not Enough Space In The Bag!"). True when crafted.
    bool CraftItem();
};

}  // namespace loam::game
