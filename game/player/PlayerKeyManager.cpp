/*
 * Keeps the found key as a preference flag, written before the event is raised so that subscribers
 * asking WasKeyFound already get true.
 */
#include "game/player/PlayerKeyManager.h"

#include "engine/storage/Preferences.h"
#include "game/utils/PreferenceKeys.h"

namespace loam::game {

bool PlayerKeyManager::WasKeyFound() const {
    return Preferences::GetInt(PreferenceKeys::DoesPlayerHaveKey) == 1;
}

void PlayerKeyManager::KeyWasFound() {
    Preferences::SetInt(PreferenceKeys::DoesPlayerHaveKey, 1);
    keyFound.Invoke();
}

}  // namespace loam::game
