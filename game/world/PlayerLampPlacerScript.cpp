/*
 * Holds the lamp count and places lamps from it, with each added amount stored before it is
 * announced.
 */
#include "game/world/PlayerLampPlacerScript.h"

#include "engine/storage/Preferences.h"
#include "game/utils/PreferenceKeys.h"
#include "game/world/CounterPlacement.h"
#include "game/world/LampScript.h"

namespace loam::game {
namespace {
const CounterPlacement kLamps{PreferenceKeys::lampNumber, "Lamp Placed", "You out of lamps, buy them"};
}

void PlayerLampPlacerScript::OnCreate() {
    Singleton::OnCreate();
    if (IsDuplicate()) return;
    // Loaded silently: lampNumberChanged is not raised, so a display has to read lampNumber once
    // itself.
    lampNumber = Preferences::GetInt(PreferenceKeys::lampNumber);
}

void PlayerLampPlacerScript::PlaceLamp() {
    // The callback registers the lamp only if the object carries a LampScript. The event depends
    // on a true result, so a refused placement leaves listeners alone.
    if (PlaceFromCounter(gameObject().scene(), kLamps, lampNumber, cam.Get(), maxDistanceToDig, layerMask,
                         lampObj, [](GameObject& go) {
                             if (auto* lamp = go.GetComponent<LampScript>()) lamp->AddUniqueID();
                         }))
        lampNumberChanged.Invoke(lampNumber);
}

void PlayerLampPlacerScript::AddLamp(int num) {
    lampNumber += num;
    SaveLampNumber();
    lampNumberChanged.Invoke(lampNumber);
}

void PlayerLampPlacerScript::SaveLampNumber() {
    Preferences::SetInt(PreferenceKeys::lampNumber, lampNumber);
}

}  // namespace loam::game
