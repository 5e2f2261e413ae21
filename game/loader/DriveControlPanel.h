#pragma once
// Base of the drive-control panels: each scheme's panel object carries one, which reads its own
// widgets (joysticks, buttons, sliders) into a DriveCommand. The panel shown is the one the
// DriveControllersManager chose; the loader's driver reads it every physics step.
#include "engine/core/Component.h"
#include "game/loader/DriveCommand.h"

namespace loam::game {

class DriveControlPanel : public Component {
    LOAM_COMPONENT(DriveControlPanel)
public:
    virtual DriveCommand Read() const { return {}; }
};

}  // namespace loam::game
