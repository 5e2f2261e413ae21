/*
 * Copies live game values into small display widgets, once per hook call and with no smoothing.
 * Each hook tests its references first and leaves the widget as it was when one it needs is
 * missing; the button counters instead show 0 when their source is absent.
 */
#include "game/ui/HudMarkers.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/player/PlayerController.h"
#include "game/world/PlayerDynomitSpawnerScript.h"
#include "game/world/PlayerLampPlacerScript.h"

namespace loam::game {

// A fuel of 50 fills half the circle; 150 still gives 1 and -5 gives 0.
float JetpackFuelCircleScript::CircleFill(float jetpackFuel) {
    return std::clamp(jetpackFuel / 100.0f, 0.0f, 1.0f);
}

void JetpackFuelCircleScript::LateUpdate() {
    Image* circle = fuelCircleImage.Get();
    PlayerController* player = playerController.Get();
    if (circle && player) circle->fillAmount = CircleFill(player->jetpackFuel());
}

void GroundTextScript::FixedUpdate() {
    Text* text = groundText.Get();
    Camera* camera = cam.Get();
    if (!text || !camera) return;
    const Vector2 aim = CameraRay::AimPixel(camera->pixelWidth(), camera->pixelHeight());
    RaycastHit hit;
    const bool inReach =
        Physics::Raycast(camera->ScreenPointToRay({aim.x, aim.y, 0}), hit, maxDistanceToDig, layerMask);
    GameObject& shown = text->gameObject();
    // The ray is cast whether or not the text is showing, so hidden text can come back.
    if (shown.activeSelf() != inReach) shown.SetActive(inReach);
}

std::string CounterText(int count) {
    return fmt::format("x{0}", count);
}

void DynamiteButtonScript::FixedUpdate() {
    // Looked up at each step, so the counter follows a spawner that appears or goes later.
    const PlayerDynomitSpawnerScript* spawner = PlayerDynomitSpawnerScript::Existing();
    if (Text* text = dynamiteCounterText.Get())
        text->text = CounterText(spawner ? spawner->dynomiteNumber : 0);
}

void LampButtonScript::FixedUpdate() {
    const PlayerLampPlacerScript* placer = PlayerLampPlacerScript::Existing();
    if (Text* text = lampCounterText.Get()) text->text = CounterText(placer ? placer->lampNumber : 0);
}

}  // namespace loam::game
