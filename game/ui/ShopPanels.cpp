/*
 * Fills the shop's upgrade and refill panels from the config and the managers, and carries out
 * their purchases. A redraw pushes the config, and for an upgrade its level, into a panel, which
 * keeps the price or bar target it needs until the next redraw. Clicks go the other way: a refill
 * tests its condition again and pays through Purchase, a parameter upgrade is left to
 * ParameterUpgradesManager, and both end in Redraw whether or not anything was bought. Between
 * redraws, Update moves the progress bar towards the stored target.
 */
#include "game/ui/ShopPanels.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/storage/AtomicAction.h"
#include "game/managers/CurrencyManager.h"
#include "game/managers/ParameterUpgradesManager.h"
#include "game/player/PlayerHealthManager.h"
#include "game/player/PlayerShovelBatteryScript.h"
#include "game/ui/UpgradesPanelManager.h"

namespace loam::game {

namespace {

// Without a currency manager the balance counts as 0, so anything with a positive price shows as
// unaffordable.
int Money() {
    CurrencyManager* money = CurrencyManager::Existing();
    return money ? money->CurrentMoney() : 0;
}

// The (value, price) of every level of the parameter's table.
std::vector<std::pair<int, int>> Levels(const ParametersUpgradeConfig& c, UpgradeParameters type) {
    // The position in the list is the level. A type with no case here yields an empty list, which
    // UpgradePanel shows as "-" and "MAX".
    std::vector<std::pair<int, int>> out;
    switch (type) {
        case UpgradeParameters::Shovel:
            for (const auto& e : c.ShovelUpgradeParameters)
                out.emplace_back(e.newRadiusInSm, e.price);
            break;
        case UpgradeParameters::Battery:
            for (const auto& e : c.BatteryUpgradeParameters)
                out.emplace_back(e.newBatteryDigTimes, e.price);
            break;
        case UpgradeParameters::Inventory:
            for (const auto& e : c.InventoryUpgradeParameters)
                out.emplace_back(e.newInventorySpace, e.price);
            break;
    }
    return out;
}

// Does nothing when no window exists, so a purchase does not depend on the window being there.
void Redraw() {
    if (UpgradesPanelManager* window = UpgradesPanelManager::Existing()) window->UpdatePanels();
}

// Takes the price and does `give` as one change; refused (nothing changes) when the money is short.
template <typename Give>
bool Purchase(const char* name, int price, Give give) {
    CurrencyManager* money = CurrencyManager::Existing();
    // Tested before the action opens, so a refusal leaves nothing to undo.
    if (!money || money->CurrentMoney() < price) return false;
    AtomicAction purchase(name);
    // A negative price is taken as 0; otherwise spending it would mean spending a negative amount.
    // The payment and give() must both stay between the opening of the action and Commit to count
    // as one change.
    money->SpendMoney(std::max(0, price));
    give();
    (void)purchase.Commit();  // a failure is logged, reported to StorageHealth and replayed later
    // True means the money was taken and give() ran; the result of Commit does not alter it.
    return true;
}

}  // namespace

// The button and its image are set independently, so a panel that lacks one of them still updates
// the other.
void BuyButton::SetUsable(bool usable) {
    if (Button* b = buyButton.Get()) b->interactable = usable;
    if (Image* i = buttonImage.Get()) {
        i->sprite = usable ? buttonEnabledSprite : buttonDisabledSprite;
        i->color = usable ? enabledColour : disabledColour;
    }
}

void ParameterUpgradePanelScript::UpgradePanel(const ParametersUpgradeConfig& upgradeConfig, int level) {
    const std::vector<std::pair<int, int>> levels = Levels(upgradeConfig, parameterType);
    const int count = static_cast<int>(levels.size());
    curLVL = level;
    if (level >= count - 1) isMaxLVL = true;
    // An empty table has to leave here: the clamp below would get an upper bound of -1, and there
    // is no entry to read.
    if (count == 0) {
        curValue = newValue = curPrice = 0;
        if (Text* t = valueChangeText.Get()) t->text = "-";
        if (Text* t = priceText.Get()) t->text = "MAX";
        button.SetUsable(false);
        neededProgressSliderValue = 1;
        return;
    }
    // Entry `index` is the present level and index + 1 the next one on sale. With 4 entries and
    // level 1, the value comes from entry 1, the new value and price from entry 2, and the bar
    // goes to 1/3. Below the top level index + 1 is at most count - 1, so it stays inside the
    // table.
    const int index = std::clamp(level, 0, count - 1);
    curValue = levels[index].first;
    if (isMaxLVL) {
        if (Text* t = valueChangeText.Get()) t->text = fmt::format("{0}", curValue);
        if (Text* t = priceText.Get()) t->text = "MAX";
    } else {
        newValue = levels[index + 1].first;
        curPrice = levels[index + 1].second;
        if (Text* t = valueChangeText.Get()) t->text = fmt::format("{0} -> {1}", curValue, newValue);
        if (Text* t = priceText.Get()) t->text = PriceText(curPrice);
    }
    // At the top level the price is not consulted, since curPrice is not set in that branch.
    button.SetUsable(!isMaxLVL && Money() >= curPrice);
    // A table of one level has nothing to climb: the bar is full.
    neededProgressSliderValue =
        count > 1 ? std::clamp(static_cast<float>(index) / (count - 1), 0.0f, 1.0f) : 1.0f;
}

void ParameterUpgradePanelScript::BuyUpdate() {
    // The manager refuses at the top level and with too little money; the purchase is one change.
    if (ParameterUpgradesManager* upgrades = ParameterUpgradesManager::Existing())
        (void)upgrades->BuyUpgrade(parameterType);
    // Also needed after a refusal, to bring the panels back in line with the managers' present
    // state.
    Redraw();
}

void ParameterUpgradePanelScript::Update() {
    Slider* bar = upgradeProgressBar.Get();
    if (!bar || bar->value() == neededProgressSliderValue) return;
    // The bar covers this share of the remaining distance: at 0.05 s a frame the step is 0.2, so
    // from 0 towards 0.5 it moves to 0.1. The upper bound keeps a frame longer than 0.25 s from
    // overshooting.
    const float step = std::clamp(Time::deltaTime() * 4, 0.0f, 1.0f);
    float next = bar->value() + (neededProgressSliderValue - bar->value()) * step;
    // Shrinking steps would approach the target without cleanly reaching it; the snap lets the
    // equality test above end the glide.
    if (std::abs(next - neededProgressSliderValue) < 0.002f) next = neededProgressSliderValue;
    bar->SetValueWithoutNotify(next);
}

void RefillBatteryPanelScript::UpdateButteryPanel(const ParametersUpgradeConfig& upgradeConfig) {
    price = upgradeConfig.refillBatteryPrice;
    if (Text* t = priceText.Get()) t->text = PriceText(price);
    PlayerShovelBatteryScript* battery = PlayerShovelBatteryScript::Existing();
    button.SetUsable(battery && Money() >= price &&
                     battery->CurBatteryEnergy() < battery->MaxBatteryEnergy());
}

bool RefillBatteryPanelScript::BuyBatteryRefill() {
    PlayerShovelBatteryScript* battery = PlayerShovelBatteryScript::Existing();
    // The energy is tested again at the click, because the button's state dates from the last
    // redraw. The && order means a full battery never reaches Purchase and costs nothing.
    const bool bought = battery && battery->CurBatteryEnergy() < battery->MaxBatteryEnergy() &&
                        Purchase("refill battery", price, [battery] { battery->FullEnergy(); });
    Redraw();
    return bought;
}

void RefillHealthPanelScript::UpdateButteryPanel(const ParametersUpgradeConfig& upgradeConfig) {
    price = upgradeConfig.refillHealthPrice;
    if (Text* t = priceText.Get()) t->text = PriceText(price);
    PlayerHealthManager* health = PlayerHealthManager::Existing();
    button.SetUsable(health && Money() >= price && health->CurHealth() < health->MaxHealth());
}

bool RefillHealthPanelScript::BuyHealthRefill() {
    PlayerHealthManager* health = PlayerHealthManager::Existing();
    // Same order as the battery refill: full health is refused before any money is touched, and
    // the redraw follows the purchase so that it reads the new health and balance.
    const bool bought = health && health->CurHealth() < health->MaxHealth() &&
                        Purchase("refill health", price, [health] { health->RefillHealth(); });
    Redraw();
    return bought;
}

}  // namespace loam::game
