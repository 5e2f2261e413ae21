#pragma once
// The computer's sell window: every item of the bag as a line (picture, name, unit price × count
// = line total), the grand total and the money, and one control that sells the whole bag. When
// the bag holds craft ingredients or tools the sale asks for confirmation first.
//
// The sale pays what the bag holds when it is confirmed (not what it held when the list was
// made), empties the bag and rebuilds the bag's window. The money and the emptied bag are written
// as one change (a kill leaves the bag sold and paid, or neither). Main thread.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/configs/TreasuresConfig.h"
#include "game/utils/ItemCountMap.h"
#include "game/utils/Singleton.h"

namespace loam::game {

class ComputerItemPanelScript : public Component {
    LOAM_COMPONENT(ComputerItemPanelScript)
public:
    Ref<Image> itemIconImage;
    Ref<Text> itemNameText;
    Ref<Text> itemPriceText;

    void SetUpPanel(const std::string& icon, const std::string& name, int price, int number);
    static std::string PriceLine(int price, int number);
};

class ComputerPanelScript : public Singleton<ComputerPanelScript> {
    LOAM_COMPONENT(ComputerPanelScript)
public:
    Ref<GameObject> mainPanel;
    ObjectTemplate computerItemPanelScript;  // one line: an object with a ComputerItemPanelScript
    Ref<Transform> contentTransform;
    Ref<Text> totalPriceText;
    Ref<Text> currentMoneyText;
    Ref<GameObject> saleConfirmationPanel;
    std::shared_ptr<const TreasuresConfig> treasuresConfig;

    std::vector<Ref<ComputerItemPanelScript>> itemsInWindow;
    int totalPrice = 0;
    bool isCraftObjectsInTheList = false;

    void SetUpWindow(const ItemCountMap& collectedTreasures);
    void TurnPanel(bool turn);
    void SellAll();
    void SellAllItemsConfirmed();
    void ClearItemsList();

    // The value of a bag: the sum of count × catalogue cost (saturating at the int range).
    static int ValueOf(const ItemCountMap& content, const TreasuresConfig& catalogue);
    // Whether a bag holds a craft ingredient or a tool (a sale of it asks first).
    static bool HoldsIngredientsOrTools(const ItemCountMap& content, const TreasuresConfig& catalogue);

private:
    const TreasuresConfig& catalogue();
    void ShowMoney();
};

}  // namespace loam::game
