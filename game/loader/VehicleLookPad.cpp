/*
 * Forwards global drag notifications to the chase camera as external control, and hands control
 * back when the touch ends or the pad is disabled.
 */
#include "game/loader/VehicleLookPad.h"

#include "game/ui/TouchInputHandler.h"

namespace loam::game {

void VehicleLookPad::OnEnable() {
    if (!drag_) drag_ = TouchInputHandler::OnTouchDrag.Subscribe(this, &VehicleLookPad::Drag);
    if (!end_) end_ = TouchInputHandler::OnTouchEnd.Subscribe(this, &VehicleLookPad::End);
}

void VehicleLookPad::OnDisable() {
    if (drag_) TouchInputHandler::OnTouchDrag.Unsubscribe(drag_);
    if (end_) TouchInputHandler::OnTouchEnd.Unsubscribe(end_);
    // Zero marks an id as unsubscribed; OnEnable subscribes again only when it finds that.
    drag_ = end_ = 0;
    if (carCamera) carCamera->EnableExternalControl(false, {0, 0});
}

void VehicleLookPad::Drag(Vector2 delta) {
    if (carCamera) carCamera->EnableExternalControl(true, delta * lookSpeed);
}

void VehicleLookPad::End(Vector2) {
    if (carCamera) carCamera->EnableExternalControl(false, {0, 0});
}

}  // namespace loam::game
