/*
 * Holds the dynamite count, loads it at creation, and places sticks from it. Additions are stored
 * and announced here; a placement is announced only when PlaceFromCounter returns true.
 */
#include "game/world/PlayerDynomitSpawnerScript.h"

#include "engine/storage/Preferences.h"
#include "game/utils/PreferenceKeys.h"
#include "game/world/CounterPlacement.h"
#include "game/world/DynamitScript.h"

namespace loam::game {
namespace {
const CounterPlacement kDynamite{PreferenceKeys::dynamitNumber, "Dynamit was thrown",
                                 "You out of dynamit, buy it first"};
}

void PlayerDynomitSpawnerScript::OnCreate() {
    Singleton::OnCreate();
    if (IsDuplicate()) return;
    // No event is raised here, so a listener must read dynomiteNumber for the starting value.
    dynomiteNumber = Preferences::GetInt(PreferenceKeys::dynamitNumber);
}

void PlayerDynomitSpawnerScript::PlaceDynamit() {
    if (PlaceFromCounter(gameObject().scene(), kDynamite, dynomiteNumber, cam.Get(), maxDistanceToDig,
                         layerMask, dynamiteObj, [](GameObject& go) {
                             if (auto* stick = go.GetComponent<DynamitScript>()) stick->ActivateDynamite();
                         }))
        dynomiteNumberChanged.Invoke(dynomiteNumber);
}

// Stores before announcing, so listeners run with the new count already written to Preferences: 3
// plus 5 writes 8, then sends 8.
void PlayerDynomitSpawnerScript::AddDynomite(int num) {
    dynomiteNumber += num;
    SaveDynomiteNumber();
    dynomiteNumberChanged.Invoke(dynomiteNumber);
}

void PlayerDynomitSpawnerScript::SaveDynomiteNumber() {
    Preferences::SetInt(PreferenceKeys::dynamitNumber, dynomiteNumber);
}

}  // namespace loam::game
