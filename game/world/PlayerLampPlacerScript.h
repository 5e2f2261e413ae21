#pragma once
// Lamps placed from the lamp counter that the shop fills ("lampNumber"): see CounterPlacement.
// The placed lamp registers itself (LampScript::AddUniqueID). Main thread.
#include "engine/core/Camera.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/physics/LayerMask.h"
#include "game/utils/Singleton.h"

namespace loam::game {

class PlayerLampPlacerScript : public Singleton<PlayerLampPlacerScript> {
    LOAM_COMPONENT(PlayerLampPlacerScript)
public:
    Ref<Camera> cam;
    float maxDistanceToDig = 10;
    LayerMask layerMask = LayerMask::Everything();
    ObjectTemplate lampObj;
    int lampNumber = 0;

    void PlaceLamp();
    void AddLamp(int num);
    void SaveLampNumber();

    // (count) after every change; the HUD's counter subscribes.
    static inline Event<int> lampNumberChanged;

protected:
    void OnCreate() override;
};

}  // namespace loam::game
