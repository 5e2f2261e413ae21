/*
 * Runs a repeating task that tests the decoration and ends once it breaks; the first test comes
 * before any wait.
 */
#include "game/world/InCaveDecoreObjectScript.h"

#include "engine/core/Time.h"

namespace loam::game {

void InCaveDecoreObjectScript::OnStart() {
    SoilHeldObject::OnStart();
    StartTask(Watch());
}

Task InCaveDecoreObjectScript::Watch() {
    while (isBuried()) {
        if (TestDugOut()) {
            // Dug out 3 s after load, it passes false; at 12 s it passes true.
            Break(Time::timeSinceLevelLoad() > kQuietSeconds);
            co_return;
        }
        co_await Wait(kCheckInterval);
    }
}

}  // namespace loam::game
