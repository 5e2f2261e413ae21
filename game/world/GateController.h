#pragma once
// Turns a gate leaf open and shut: at scene start the leaf is set to its shut pose (world Euler
// angles 0, 0, 0); each ToggleGate turns it over `duration` seconds to `openAngle` about the
// vertical (or back), following the angles as given, and flips `isOpen` at once. Main thread.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace loam::game {

class GateController : public Component {
    LOAM_COMPONENT(GateController)
public:
    Ref<Transform> gate;
    float openAngle = 90;  // degrees
    float duration = 2;    // seconds
    bool isOpen = false;   // the state the last toggle headed for

    void ToggleGate();

protected:
    void OnStart() override;

private:
    Tween turn_;
};

}  // namespace loam::game
