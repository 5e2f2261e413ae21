/*
 * Keeps the money total in memory and in a preference: each change is computed in 64 bits, clamped
 * to the int range, announced to subscribers and then stored.
 */
#include "game/managers/CurrencyManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/storage/Preferences.h"
#include "game/utils/PreferenceKeys.h"

namespace loam::game {
namespace {
int Saturated(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}
}  // namespace

void CurrencyManager::OnStart() {
    if (IsDuplicate()) return;
    currentMoney_ = Preferences::GetInt(PreferenceKeys::CurrentMoney);
    if (Preferences::GetInt(PreferenceKeys::isMoneyGifted) == 0) {
        AddMoney(kFirstRunGift);
        Preferences::SetInt(PreferenceKeys::isMoneyGifted, 1);
    }
    // Needed for a returning player, whose restored total has raised no event yet.
    moneyChanged.Invoke(currentMoney_);
}

void CurrencyManager::AddMoney(int amount) {
    currentMoney_ = Saturated(int64_t{currentMoney_} + amount);
    Changed();
}

void CurrencyManager::SpendMoney(int amount) {
    // With 30 held, taking 50 gives -20, which the lower bound turns into 0.
    currentMoney_ = Saturated(std::max<int64_t>(0, int64_t{currentMoney_} - amount));
    Changed();
}

void CurrencyManager::Changed() {
    moneyChanged.Invoke(currentMoney_);
    Preferences::SetInt(PreferenceKeys::CurrentMoney, currentMoney_);
}

}  // namespace loam::game
