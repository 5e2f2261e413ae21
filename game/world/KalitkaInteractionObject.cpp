/*
 * Opens the gate either at creation, from the stored preference, or on use once the key was found.
 * Both paths share OpenGate, whose flag makes it run once; Interact alone writes the preference.
 */
#include "game/world/KalitkaInteractionObject.h"

#include "engine/storage/Preferences.h"
#include "game/player/PlayerKeyManager.h"
#include "game/utils/PlayerNotices.h"

namespace loam::game {
namespace {
constexpr const char* kOpenedKey = "IsKalitkaOpened";
}

void KalitkaInteractionObject::OnCreate() {
    if (Preferences::GetInt(kOpenedKey) == 1) OpenGate();
}

void KalitkaInteractionObject::OpenGate() {
    // Once: a second toggle would swing the leaf shut while the passage stays clear.
    if (opened_) return;
    opened_ = true;
    if (gateController) gateController->ToggleGate();
    if (Border) Border->SetActive(false);
    if (collider) collider->SetEnabled(false);
}

void KalitkaInteractionObject::Interact() {
    if (opened_) return;
    auto* keys = PlayerKeyManager::Instance();
    // A missing key manager counts as no key, so the gate stays shut and the banner shows.
    if (!keys || !keys->WasKeyFound()) {
        PlayerNotices::ShowKey(false, kFindKeyMessage, 0);
        return;
    }
    OpenGate();
    Preferences::SetInt(kOpenedKey, 1);
}

}  // namespace loam::game
