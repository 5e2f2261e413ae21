#pragma once
// The loader's input: every physics step it hands the vehicle what the current drive-control panel
// of `schemes` asks, or the development keys while any is held (W / S or the arrows
// drive, A / D steer, Space brakes, R / F raise and lower the arm, T / G tip and curl the bucket).
// Disabled (no one in the seat), it releases every input and the machine parks.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/VehicleController.h"
#include "game/loader/DriveCommand.h"
#include "game/loader/DriveControllersManager.h"

namespace loam::game {

class LoaderDriver : public Component {
    LOAM_COMPONENT(LoaderDriver)
public:
    Ref<VehicleController> vehicle;
    Ref<DriveControllersManager> schemes;  // null: the keys only

    // The command last handed to the vehicle.
    const DriveCommand& lastCommand() const { return last_; }

    void FixedUpdate() override;
    void OnDisable() override;

private:
    static bool Keys(DriveCommand& c);
    DriveCommand last_;
};

}  // namespace loam::game
