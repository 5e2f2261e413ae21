/*
 * Switches the player between seat and feet through one flag, seated_, which Apply turns into the
 * active state of the objects involved. Enter and Leave check their conditions, set the flag, call
 * Apply and only then raise onSeatChanged, so listeners find the objects already switched. On
 * foot, Update repeats the aim test to show or hide the get-in button, and Enter makes the same
 * test itself before seating anyone.
 */
#include "game/loader/LoaderSeat.h"

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace loam::game {
namespace {

void Show(GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

}  // namespace

void LoaderSeat::OnStart() {
    if (leaveButton) leaveClick_ = leaveButton->onClick.Subscribe([this] { Leave(); }, this);
    if (enterButton) enterClick_ = enterButton->onClick.Subscribe([this] { Enter(); }, this);
    Apply();
}

void LoaderSeat::OnDestroy() {
    if (leaveButton && leaveClick_) leaveButton->onClick.Unsubscribe(leaveClick_);
    if (enterButton && enterClick_) enterButton->onClick.Unsubscribe(enterClick_);
}

void LoaderSeat::Enter() {
    if (seated_) return;
    if (!LoaderInReach()) {
        Log::Info("The loader is out of reach");
        return;
    }
    seated_ = true;
    Apply();
    onSeatChanged.Invoke(true);
}

void LoaderSeat::Leave() {
    if (!seated_ || !vehicle) return;
    // Stand up beside the driver's door (the loader's left), on the ground, facing the loader.
    const Transform& t = vehicle->transform();
    Vector3 flatRight = t.right();
    flatRight.y = 0;
    // Without its height the step aside stays level on a slope. A loader lying on its side leaves
    // almost no horizontal part to normalize, so the world's right is used instead.
    flatRight = flatRight.sqrMagnitude() > 1e-6f ? flatRight.normalized() : Vector3::right();
    Vector3 spot = t.position() - flatRight * stepAside;
    RaycastHit hit;
    const LayerMask ground = vehicle->groundMask;
    // The ray starts 4 above the loader's origin and is 12 long, so it finds ground down to 8
    // below it. On a miss the spot is set 1 below the origin.
    if (Physics::Raycast(spot + Vector3{0, 4, 0}, Vector3::down(), hit, 12, ground, QueryTriggers::Ignore))
        spot.y = hit.point.y;
    else
        spot.y = t.position().y - 1;
    if (footObject) {
        // Placed before Apply activates it, so it does not appear at its old position first.
        footObject->transform().SetPosition(spot + Vector3{0, eyeHeight, 0});
        const float yaw = Quaternion::LookRotation(flatRight).eulerAngles().y;
        footObject->transform().SetRotation(Quaternion::Euler(8, yaw, 0));
    }
    seated_ = false;
    Apply();
    onSeatChanged.Invoke(false);
}

bool LoaderSeat::LoaderInReach() const {
    if (!vehicle) return false;
    const GameObject* camObject = footCamera ? footCamera.Get() : footObject.Get();
    const Camera* cam = camObject ? camObject->GetComponent<Camera>() : nullptr;
    // An inactive foot camera never reaches the loader, which makes the answer false while seated.
    if (!cam || !camObject->activeInHierarchy()) return false;
    const Vector2 aim = CameraRay::AimPixel(cam->pixelWidth(), cam->pixelHeight());
    RaycastHit hit;
    if (!Physics::Raycast(cam->ScreenPointToRay({aim.x, aim.y, 0}), hit, reach, aimMask,
                          QueryTriggers::Ignore))
        return false;
    return hit.collider && hit.collider->transform().IsChildOf(vehicle->transform());
}

void LoaderSeat::Update() {
    if (!seated_ && enterButton) Show(&enterButton->gameObject(), LoaderInReach());
}

void LoaderSeat::Apply() {
    Show(drivePanels.Get(), seated_);
    Show(vehicleCamera.Get(), seated_);
    Show(footPanels.Get(), !seated_);
    Show(footObject.Get(), !seated_);
    // When both refs name one object, the line above has already switched it.
    if (footCamera != footObject) Show(footCamera.Get(), !seated_);
    if (driver) driver->SetEnabled(seated_);
    // Releases the inputs here too, for a loader that has no driver component to do it when
    // disabled.
    if (!seated_ && vehicle) vehicle->ReleaseInputs();
    // Comes last because the test needs the foot camera already active.
    if (!seated_ && enterButton) Show(&enterButton->gameObject(), LoaderInReach());
}

}  // namespace loam::game
