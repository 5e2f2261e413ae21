/*
 * Lists the bag for sale and sells it whole. SetUpWindow turns a map of item counts into spawned
 * lines and a total; SellAll then looks at the bag itself and either opens the confirmation or
 * goes straight on to SellAllItemsConfirmed, which prices the bag afresh, pays and empties it. The
 * lines are therefore only a display, and the amount paid comes from ValueOf at the moment of
 * sale.
 */
#include "game/ui/ComputerPanelScript.h"

#include <algorithm>
#include <climits>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/storage/AtomicAction.h"
#include "game/configs/ConfigAssets.h"
#include "game/configs/EnumTraits.h"
#include "game/managers/CurrencyManager.h"
#include "game/player/PlayerInventoryScript.h"
#include "game/ui/InventoryPanelScript.h"
#include "game/utils/EnumHelper.h"

namespace loam::game {

std::string ComputerItemPanelScript::PriceLine(int price, int number) {
    // Widened before multiplying, because the product can pass the int range: 50000 × 50000 is
    // 2,500,000,000.
    const long long total = static_cast<long long>(price) * number;
    return fmt::format("${0} x {1} = <size=36><color=#18FF00>${2}</color></size>", price, number, total);
}

void ComputerItemPanelScript::SetUpPanel(const std::string& icon, const std::string& name, int price,
                                         int number) {
    if (Image* i = itemIconImage.Get()) i->sprite = icon;
    if (Text* t = itemNameText.Get()) t->text = name;
    if (Text* t = itemPriceText.Get()) t->text = PriceLine(price, number);
}

// Loads the shared catalogue at first use unless one is already set; the member keeps it alive
// behind the returned reference.
const TreasuresConfig& ComputerPanelScript::catalogue() {
    if (!treasuresConfig) treasuresConfig = ConfigAssets::Get<TreasuresConfig>();
    return *treasuresConfig;
}

int ComputerPanelScript::ValueOf(const ItemCountMap& content, const TreasuresConfig& catalogue) {
    // Clamped after each addition: 2,000,000,000 plus 3 × 100,000,000 gives 2,147,483,647. Types
    // without a catalogue entry and counts of 0 or less add nothing.
    long long value = 0;
    for (const auto& [type, count] : content)
        if (const TreasureData* e = catalogue.Find(type); e && count > 0)
            value = std::min<long long>(INT_MAX, value + static_cast<long long>(count) * e->cost);
    return static_cast<int>(value);
}

void ComputerPanelScript::ClearItemsList() {
    for (auto& line : itemsInWindow)
        if (ComputerItemPanelScript* l = line.Get()) gameObject().scene().Destroy(&l->gameObject());
    itemsInWindow.clear();
}

void ComputerPanelScript::SetUpWindow(const ItemCountMap& collectedTreasures) {
    isCraftObjectsInTheList = false;
    totalPrice = 0;
    const TreasuresConfig& config = catalogue();
    // Besides removing the old lines, this restarts the SaleLine numbering at 0, since the names
    // use the list's size.
    ClearItemsList();
    for (const auto& [type, number] : collectedTreasures) {
        const TreasureData* entry = config.Find(type);
        if (!entry) {
            Log::Warning("The bag holds {0}, which has no catalogue entry: it cannot be sold",
                         EnumNameOrNumber(type));
            continue;
        }
        GameObject* go = gameObject().scene().SpawnLocal(computerItemPanelScript, contentTransform.Get());
        if (auto* line = go ? go->GetComponent<ComputerItemPanelScript>() : nullptr) {
            go->name = "SaleLine" + std::to_string(itemsInWindow.size());
            line->SetUpPanel(entry->treasureIcon, EnumHelper::GetFormattedEnumName(type), entry->cost,
                             number);
            itemsInWindow.push_back(line);
        }
        // Outside the spawn test, so an item whose line could not be made still counts toward the
        // total.
        totalPrice = static_cast<int>(
            std::min<long long>(INT_MAX, totalPrice + static_cast<long long>(number) * entry->cost));
        if (entry->isUsingInCarft || entry->isATool) isCraftObjectsInTheList = true;
        Log::Info("Текущее сокровище: {0}, Количество: {1}", EnumNameOrNumber(type), number);
    }
    if (Text* t = totalPriceText.Get()) t->text = fmt::format("${0}", totalPrice);
    ShowMoney();
}

// Without a money manager the label keeps its earlier text.
void ComputerPanelScript::ShowMoney() {
    if (Text* t = currentMoneyText.Get())
        if (CurrencyManager* cm = CurrencyManager::Existing())
            t->text = fmt::format("${0}", cm->CurrentMoney());
}

void ComputerPanelScript::TurnPanel(bool turn) {
    if (GameObject* p = mainPanel.Get()) p->SetActive(turn);
    // Closing also withdraws an unanswered confirmation, so it is not still showing when the panel
    // opens again.
    if (!turn)
        if (GameObject* c = saleConfirmationPanel.Get()) c->SetActive(false);
}

bool ComputerPanelScript::HoldsIngredientsOrTools(const ItemCountMap& content,
                                                  const TreasuresConfig& catalogue) {
    for (const auto& [type, count] : content)
        if (const TreasureData* e = catalogue.Find(type); e && count > 0 && (e->isUsingInCarft || e->isATool))
            return true;
    return false;
}

void ComputerPanelScript::SellAll() {
    // The bag as it is now decides, like the price: a tool picked up since the list was made asks too.
    if (PlayerInventoryScript* bag = PlayerInventoryScript::Existing())
        isCraftObjectsInTheList = HoldsIngredientsOrTools(bag->collectedTreasures, catalogue());
    // When there is no bag, the flag still has the value SetUpWindow gave it.
    if (isCraftObjectsInTheList) {
        if (GameObject* c = saleConfirmationPanel.Get()) c->SetActive(true);
        return;
    }
    SellAllItemsConfirmed();
}

void ComputerPanelScript::SellAllItemsConfirmed() {
    PlayerInventoryScript* bag = PlayerInventoryScript::Existing();
    CurrencyManager* money = CurrencyManager::Instance();
    // Both are required before anything changes: paying without emptying the bag, or the reverse,
    // would be half a sale.
    if (!bag || !money) return;
    // What the bag holds now: an item picked up or dropped since the list was made counts.
    totalPrice = ValueOf(bag->collectedTreasures, catalogue());
    {
        AtomicAction sale("sell the bag");
        money->AddMoney(totalPrice);
        bag->EmptyInventory();
        // A failed commit is only logged; the window is still refreshed below as for a saved sale.
        if (!sale.Commit())
            Log::Error("The sale of the bag could not be saved yet: it is written again later");
    }
    // The window is brought to its sold state directly, without SetUpWindow: no lines, $0 and the
    // new money. totalPrice itself keeps the amount just paid.
    ClearItemsList();
    if (Text* t = totalPriceText.Get()) t->text = fmt::format("${0}", 0);
    ShowMoney();
    if (GameObject* c = saleConfirmationPanel.Get()) c->SetActive(false);
    if (InventoryPanelScript* window = InventoryPanelScript::Existing())
        window->SetUpWindow(bag->collectedTreasures);
}

}  // namespace loam::game
