#pragma once
// One ingredient cell of a craft recipe's row: the item's picture and name, tinted white when the
// bag's layout holds it and grey when it lacks it, followed by a plus sign (or the equals sign
// before the result, on the row's last cell). Main thread.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/configs/ItemType.h"
#include "game/configs/TreasureData.h"

namespace loam::game {

class CraftIngredientPanelScript : public Component {
    LOAM_COMPONENT(CraftIngredientPanelScript)
public:
    static constexpr Color kHave{1, 1, 1, 1};
    static constexpr Color kLack{0.5f, 0.5f, 0.5f, 1};

    ItemType itemType = ItemType::None;
    bool isLastIngridient = false;
    Ref<Image> ingredientItemIcon;
    Ref<Text> ingredientNameText;
    Ref<GameObject> plusSign;
    Ref<GameObject> equivalenceSign;
    const TreasureData* itemData = nullptr;  // the catalogue entry; the catalogue outlives the cell

    void SetUpIngredientPanel(ItemType type, bool last);
    void TurnRightSign();
    void IsIngredientAwailable(bool available);
};

}  // namespace loam::game
