#include "content/PlayerLoaderSeat.h"

#include "content/PlayerControls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/loader/CarCameraScript.h"
#include "game/loader/LoaderSeat.h"

namespace loam::content {

using namespace loam::game;

namespace {

// Hides the child of `panel` with this name (the seat's own on-foot stick and aim cross: the
// body's controls have theirs).
void HideChild(GameObject* panel, const char* name) {
    if (!panel) return;
    for (Transform* child : panel->transform().children())
        if (child->gameObject().name == name) child->gameObject().SetActive(false);
}

}  // namespace

void SeatPlayer(const PlayerParts& player, const LoaderParts& loader) {
    auto* seat = loader.root ? loader.root->GetComponent<LoaderSeat>() : nullptr;
    if (!seat || !player.body) return;
    Scene& scene = player.body->scene();
    seat->footObject = player.body;
    seat->footCamera = &player.camera->gameObject();
    seat->eyeHeight = player.body->transform().position().y - player.feet.y;  // the body's centre
    // The seat hides the body at its own start, once every component of the body exists.
    player.body->SetActive(true);
    HideChild(seat->footPanels.Get(), "FootJoystick");
    HideChild(seat->footPanels.Get(), "Crosshair");
    // The get-in button goes where the body's other interaction buttons are (above the movement
    // joystick): on the right it would cover the jetpack button.
    if (seat->enterButton)
        if (auto* rt = seat->enterButton->GetComponent<RectTransform>()) {
            rt->SetAnchors({0, 0}, {0, 0});
            rt->SetAnchoredPosition(kInteractButtonPlace);
        }
    if (player.controls) player.controls->SetActive(!seat->seated());

    Ref<GameObject> controls = player.controls;
    Ref<PlayerController> body = player.controller;
    seat->onSeatChanged.Subscribe([controls, body](bool seated) {
        if (controls) controls->SetActive(!seated);
        if (!seated && body) body->StandAt(body->transform().eulerAngles().y, 8);
    });

    if (auto* chase = scene.FindFirst<CarCameraScript>(true); chase && player.lookPad) {
        Ref<CarCameraScript> camera = chase;
        player.lookPad->vehicleLook.Subscribe([camera](bool on, Vector2 step) {
            if (camera) camera->EnableExternalControl(on, step);
        });
    }
}

}  // namespace loam::content
