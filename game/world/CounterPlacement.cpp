/*
 * Spends one from a counter to place an object where the camera aims. The count, camera, template
 * and aim are checked before anything changes, so a failed attempt leaves the counter and its
 * preference as they were.
 */
#include "game/world/CounterPlacement.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/storage/Preferences.h"
#include "game/utils/PlayerNotices.h"

namespace loam::game {

bool AimAtScreenCentre(Camera* cam, float maxDistance, LayerMask mask, RaycastHit& hit) {
    if (!cam) cam = Camera::main();
    if (!cam) return false;
    const Ray ray = cam->ScreenPointToRay(
        {static_cast<float>(Screen::width() / 2), static_cast<float>(Screen::height() / 2), 0});
    // Trigger colliders are ignored, so an area marked by one does not stop the aim ray.
    return Physics::Raycast(ray, hit, maxDistance, mask, QueryTriggers::Ignore);
}

bool PlaceFromCounter(Scene& scene, const CounterPlacement& what, int& counter, Camera* cam,
                      float maxDistance, LayerMask mask, const ObjectTemplate& objectTemplate,
                      const std::function<void(GameObject&)>& placed) {
    if (counter <= 0) {
        PlayerNotices::Show(what.emptyMessage, 0);
        return false;
    }
    // Resolved here as well as in the aim function, because LookAt below needs the same camera.
    if (!cam) cam = Camera::main();
    RaycastHit hit;
    if (!cam || !objectTemplate || !AimAtScreenCentre(cam, maxDistance, mask, hit)) return false;
    Log::Info("{0}", what.placedLog);
    --counter;
    GameObject* go = scene.Spawn(objectTemplate, hit.point, Quaternion::identity());
    go->transform().LookAt(cam->transform().position());
    if (placed) placed(*go);
    // Written after `placed` has run, so a change it makes to the counter is saved too.
    Preferences::SetInt(what.preferenceKey, counter);
    return true;
}

}  // namespace loam::game
