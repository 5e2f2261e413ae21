/*
 * Turns stored upgrade levels into gameplay values and sells the next ones. At scene start each
 * level is read from its preference, kept in a field and pushed to the player component it
 * governs. A purchase runs from the price lookup through the money manager to UpdateParameter,
 * which raises the field, stores it, applies the value and raises the event. Two views of a level
 * are kept apart: the stored one decides what may be sold, the one clamped into the table decides
 * which value is in effect.
 */
#include "game/managers/ParameterUpgradesManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/storage/AtomicAction.h"
#include "engine/storage/Preferences.h"
#include "game/configs/ConfigAssets.h"
#include "game/configs/EnumTraits.h"
#include "game/managers/CurrencyManager.h"
#include "game/player/PlayerInventoryScript.h"
#include "game/player/PlayerShovelBatteryScript.h"
#include "game/player/ShovelRadiusManager.h"
#include "game/utils/PreferenceKeys.h"

namespace loam::game {
namespace {

// OnStart walks this list, so a parameter left out of it would be neither restored nor applied at
// scene start.
constexpr UpgradeParameters kAll[] = {UpgradeParameters::Shovel, UpgradeParameters::Battery,
                                      UpgradeParameters::Inventory};

// A value outside the three cases gets the shovel's key, just as LevelRef gives it the shovel's
// field, so key and field stay paired.
const char* KeyOf(UpgradeParameters parameter) {
    switch (parameter) {
        case UpgradeParameters::Shovel:
            return PreferenceKeys::CurShovelLVL;
        case UpgradeParameters::Battery:
            return PreferenceKeys::CurBatteryLVL;
        case UpgradeParameters::Inventory:
            return PreferenceKeys::CurInventoryLVL;
    }
    return PreferenceKeys::CurShovelLVL;
}

}  // namespace

// Lets the getters be called before OnStart has resolved the asset: they then read a
// default-constructed config. It is static because a reference to it is returned.
const ParametersUpgradeConfig& ParameterUpgradesManager::config() const {
    static const ParametersUpgradeConfig kEmpty;
    return upgradeConfig ? *upgradeConfig : kEmpty;
}

void ParameterUpgradesManager::OnStart() {
    if (IsDuplicate()) return;
    if (!upgradeConfig) upgradeConfig = ConfigAssets::Get<ParametersUpgradeConfig>();
    for (UpgradeParameters parameter : kAll) {
        const int stored = Preferences::GetInt(KeyOf(parameter));
        if (stored < 0) {
            Log::Warning("Stored {0} level {1} is negative; level 0 is used", EnumNameOrNumber(parameter),
                         stored);
        }
        // The level is raised to 0 if negative but not cut at the top. With a table of 5, a stored
        // 7 stays 7 in the field and in the preference while LevelIndex gives 4, and that
        // difference triggers the warning below. An empty table is left out of the test, having no
        // level to fall back on.
        LevelRef(parameter) = std::max(stored, 0);
        if (LevelCount(parameter) > 0 && LevelIndex(parameter) != LevelRef(parameter))
            Log::Warning(
                "Stored {0} level {1} is outside its table of {2} levels; level {3}'s value is used and "
                "no higher level is sold",
                EnumNameOrNumber(parameter), stored, LevelCount(parameter), LevelIndex(parameter));
        Apply(parameter);
    }
}

// Returns the field itself, so that OnStart and UpdateParameter can write through it.
int& ParameterUpgradesManager::LevelRef(UpgradeParameters parameter) {
    switch (parameter) {
        case UpgradeParameters::Battery:
            return curBatteryLVL_;
        case UpgradeParameters::Inventory:
            return curInventoryLVL_;
        case UpgradeParameters::Shovel:
            break;
    }
    return curShovelLVL_;
}

int ParameterUpgradesManager::CurrentLevel(UpgradeParameters parameter) const {
    // The cast only serves to share LevelRef's switch; the level is copied out and nothing is
    // modified.
    return const_cast<ParameterUpgradesManager*>(this)->LevelRef(parameter);
}

int ParameterUpgradesManager::LevelCount(UpgradeParameters parameter) const {
    switch (parameter) {
        case UpgradeParameters::Shovel:
            return static_cast<int>(config().ShovelUpgradeParameters.size());
        case UpgradeParameters::Battery:
            return static_cast<int>(config().BatteryUpgradeParameters.size());
        case UpgradeParameters::Inventory:
            return static_cast<int>(config().InventoryUpgradeParameters.size());
    }
    return 0;
}

int ParameterUpgradesManager::LevelIndex(UpgradeParameters parameter) const {
    // The inner max matters for an empty table: the upper bound would be -1, below the lower one,
    // which std::clamp does not allow.
    return std::clamp(CurrentLevel(parameter), 0, std::max(0, LevelCount(parameter) - 1));
}

int ParameterUpgradesManager::CurrentValue(UpgradeParameters parameter) const {
    // LevelIndex gives 0 for an empty table too, so without this test entry 0 of an empty list
    // would be read.
    if (LevelCount(parameter) == 0) return 0;
    const size_t index = static_cast<size_t>(LevelIndex(parameter));
    switch (parameter) {
        case UpgradeParameters::Shovel:
            return config().ShovelUpgradeParameters[index].newRadiusInSm;
        case UpgradeParameters::Battery:
            return config().BatteryUpgradeParameters[index].newBatteryDigTimes;
        case UpgradeParameters::Inventory:
            return config().InventoryUpgradeParameters[index].newInventorySpace;
    }
    return 0;
}

bool ParameterUpgradesManager::IsAtTopLevel(UpgradeParameters parameter) const {
    // An empty table compares against -1, so even level 0 counts as the top and nothing is sold.
    return CurrentLevel(parameter) >= LevelCount(parameter) - 1;
}

std::optional<int> ParameterUpgradesManager::NextLevelPrice(UpgradeParameters parameter) const {
    if (IsAtTopLevel(parameter)) return std::nullopt;
    // Within the table, because a level below the top is at most count - 2. In a table of 5, level
    // 3 asks for entry 4 and level 4 has already returned.
    const size_t next = static_cast<size_t>(CurrentLevel(parameter) + 1);
    switch (parameter) {
        case UpgradeParameters::Shovel:
            return config().ShovelUpgradeParameters[next].price;
        case UpgradeParameters::Battery:
            return config().BatteryUpgradeParameters[next].price;
        case UpgradeParameters::Inventory:
            return config().InventoryUpgradeParameters[next].price;
    }
    return std::nullopt;
}

// With an empty table the component keeps the value it has, instead of being set to 0. A component
// that does not exist is skipped; the level is stored all the same, and the next scene start
// applies it.
void ParameterUpgradesManager::Apply(UpgradeParameters parameter) {
    if (LevelCount(parameter) == 0) return;
    const int value = CurrentValue(parameter);
    switch (parameter) {
        case UpgradeParameters::Shovel:
            if (auto* radius = ShovelRadiusManager::Instance()) radius->SetUpNewShovelRadius(value);
            break;
        case UpgradeParameters::Battery:
            if (auto* battery = PlayerShovelBatteryScript::Instance()) battery->SetUpNewMaxEnergy(value);
            break;
        case UpgradeParameters::Inventory:
            if (auto* bag = PlayerInventoryScript::Instance()) bag->SetUpNewMaxWeight(value);
            break;
    }
}

bool ParameterUpgradesManager::UpdateParameter(UpgradeParameters upgradeParameter) {
    if (IsAtTopLevel(upgradeParameter)) {
        Log::Warning("Parameter {0} is at its top level {1}; not raised", EnumNameOrNumber(upgradeParameter),
                     CurrentLevel(upgradeParameter));
        return false;
    }
    Log::Info("Parameter {0} updated", EnumNameOrNumber(upgradeParameter));
    int& level = LevelRef(upgradeParameter);
    level += 1;
    Preferences::SetInt(KeyOf(upgradeParameter), level);
    Apply(upgradeParameter);
    // Raised last, so that a subscriber reading the manager sees the new level already stored and
    // applied.
    levelChanged.Invoke(upgradeParameter);
    return true;
}

// Raises levelChanged once itself or through UpdateParameter, never both: a successful raise
// announces itself, and a refusal is announced at the end. A missing money manager counts as a
// refusal.
bool ParameterUpgradesManager::BuyUpgrade(UpgradeParameters upgradeParameter) {
    const std::optional<int> price = NextLevelPrice(upgradeParameter);
    CurrencyManager* money = CurrencyManager::Instance();
    bool bought = false;
    if (price && money && money->CurrentMoney() >= *price) {
        // The money and the level change as one: a kill never takes the money without the level.
        AtomicAction purchase("buy upgrade");
        // Taking the money first relies on the price test above: a price exists only below the top
        // level, the same condition under which UpdateParameter agrees to raise. With 100 held and
        // a price of 80, 20 remain and the level rises by one.
        money->SpendMoney(*price);
        bought = UpdateParameter(upgradeParameter);
        (void)purchase.Commit();  // a failure is logged, reported to StorageHealth and replayed later
    }
    if (!bought) levelChanged.Invoke(upgradeParameter);
    return bought;
}

}  // namespace loam::game
