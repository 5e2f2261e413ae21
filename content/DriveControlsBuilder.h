#pragma once
// The wheel loader's on-screen controls: the four drive-control panels (one shown at a time, chosen
// from the settings button at the top left), the look pad behind them, the get-out button, and the
// on-foot controls (a joystick to walk, the aim cross and the get-in button). Sizes are canvas
// units of the 1920 × 1080 reference; every control is at least 120 units (48 dp on a ~400 dpi
// phone) across.
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"

namespace loam::game {
class CarCameraScript;
class DriveControllersManager;
}  // namespace loam::game

namespace loam::content {

struct DriveControls {
    GameObject* driveRoot = nullptr;  // the drive controls (shown while seated)
    GameObject* footRoot = nullptr;   // the on-foot controls
    Button* leaveButton = nullptr;
    Button* enterButton = nullptr;
    Joystick* footJoystick = nullptr;
    game::DriveControllersManager* schemes = nullptr;
};

// Builds both canvases' contents and the DriveControllersManager with its four panels (scheme 1
// shown).
DriveControls BuildDriveControls(Scene& scene, game::CarCameraScript* carCamera);

}  // namespace loam::content
