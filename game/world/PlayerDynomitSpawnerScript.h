#pragma once
// Lamps placed from the lamp counter that the shop fills ("dynomiteNumber"): see CounterPlacement.
// CounterPlacement. The placed stick is lit at once (DynamitScript::ActivateDynamite). Main thread.
#include "engine/core/Camera.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/physics/LayerMask.h"
#include "game/utils/Singleton.h"

namespace loam::game {

class PlayerDynomitSpawnerScript : public Singleton<PlayerDynomitSpawnerScript> {
    LOAM_COMPONENT(PlayerDynomitSpawnerScript)
public:
    Ref<Camera> cam;
    float maxDistanceToDig = 10;
    LayerMask layerMask = LayerMask::Everything();
    ObjectTemplate dynamiteObj;
    int dynomiteNumber = 0;

    void PlaceDynamit();
    void AddDynomite(int num);
    void SaveDynomiteNumber();

    // (count) after every change; the HUD's counter subscribes.
    static inline Event<int> dynomiteNumberChanged;

protected:
    void OnCreate() override;
};

}  // namespace loam::game
