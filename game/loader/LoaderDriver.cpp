/*
 * Picks one source of input per physics step and passes it on whole: the keys if they give any
 * non-zero axis, otherwise the current panel, otherwise a zero command. The two are never mixed,
 * so a single key silences the panel on every axis.
 */
#include "game/loader/LoaderDriver.h"

#include "engine/input/Input.h"
#include "game/loader/DriveControlPanel.h"
#include "game/loader/DriveControllersManager.h"

namespace loam::game {

bool LoaderDriver::Keys(DriveCommand& c) {
    auto axis = [](KeyCode plus, KeyCode plus2, KeyCode minus, KeyCode minus2) {
        return (Input::GetKey(plus) || Input::GetKey(plus2) ? 1.0f : 0.0f) -
               (Input::GetKey(minus) || Input::GetKey(minus2) ? 1.0f : 0.0f);
    };
    DriveCommand k;
    k.throttle = axis(KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::DownArrow);
    k.steer = axis(KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow);
    k.brake = Input::GetKey(KeyCode::Space) ? 1.0f : 0.0f;
    k.arm = axis(KeyCode::R, KeyCode::R, KeyCode::F, KeyCode::F);
    k.bucket = axis(KeyCode::T, KeyCode::T, KeyCode::G, KeyCode::G);
    // Tests the resulting axes, not the keys: W and S together give 1 - 1 = 0, and with nothing
    // else held the panel is read.
    const bool any = k.throttle != 0 || k.steer != 0 || k.brake != 0 || k.arm != 0 || k.bucket != 0;
    if (any) c = k;
    return any;
}

void LoaderDriver::FixedUpdate() {
    if (!vehicle) return;
    DriveCommand c;
    if (!Keys(c)) {
        if (DriveControlPanel* panel = schemes ? schemes->CurrentPanel() : nullptr) c = panel->Read();
    }
    // Sent even when all zero, so letting go of a control reaches the vehicle.
    vehicle->SetDrive(c.throttle, c.steer);
    vehicle->SetBrake(c.brake);
    vehicle->SetArmInput(c.arm);
    vehicle->SetBucketInput(c.bucket);
    last_ = c;
}

void LoaderDriver::OnDisable() {
    if (vehicle) vehicle->ReleaseInputs();
    last_ = {};
}

}  // namespace loam::game
