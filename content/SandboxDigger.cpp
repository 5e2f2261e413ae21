/*
 * Turns taps on the screen into changes of the ground. From start to destruction it listens to the
 * touch source, and a tap goes straight to DigAt, which finds the point under the finger, changes
 * the terrain there and then gives the feedback: count, puff, sound and event. A tap that finds no
 * ground leaves no trace.
 */
#include "content/SandboxDigger.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Scene.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"

namespace loam::content {

void SandboxDigger::OnStart() {
    sound_ = AudioClip::LoadResource("sounds/dig");
    if (touches) tapSubscription_ = touches->onTap.Subscribe(this, &SandboxDigger::OnTap);
}

void SandboxDigger::OnDestroy() {
    // The id is 0 when OnStart had no `touches`, so there is then nothing to undo.
    if (touches && tapSubscription_) touches->onTap.Unsubscribe(tapSubscription_);
    tapSubscription_ = 0;
}

bool SandboxDigger::DigAt(Vector2 screen) {
    Camera* cam = Camera::main();
    if (!cam || !terrain) return false;
    Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
    RaycastHit hit;
    // The mask keeps colliders on other layers from stopping the ray.
    if (!Physics::Raycast(ray.origin, ray.direction, hit, maxDistance,
                          LayerMask::FromLayer(LayerMask::kTerrain)))
        return false;
    terrain->Modify(hit.point, terrain::BrushType::Sphere, action, 0, 0.5f, radius);
    // Added ground counts as well as dug ground. The count goes up before onDig, so listeners read
    // the new value.
    ++digs_;
    Puff(hit.point, hit.normal);
    if (sound_)
        if (auto* source = gameObject().GetComponent<AudioSource>()) source->PlayOneShot(sound_, 0.8f);
    onDig.Invoke(hit.point);
    return true;
}

void SandboxDigger::Puff(Vector3 at, Vector3 normal) {
    const bool digging = action == terrain::ActionType::Dig;
    // The second axis for LookRotation must not be parallel to the normal. On flat ground normal.y
    // is 1, so forward is used; on a wall it is near 0, so up is.
    gameObject().scene().Spawn(
        [digging](GameObject& go) {
            auto* ps = go.AddComponent<ParticleSystem>();
            ps->loop = false;
            ps->duration = 0.2f;
            ps->rateOverTime = 0;
            ps->bursts = {{0, 40}};
            ps->shape = ParticleSystem::Shape::Cone;
            ps->angle = 40;
            ps->radius = 0.8f;
            ps->startSpeed = {2.5f, 6};
            ps->startLifetime = {0.6f, 1.2f};
            ps->startSize = {0.25f, 0.55f};
            ps->startColor = digging ? Color{0.55f, 0.4f, 0.26f, 1} : Color{0.7f, 0.62f, 0.5f, 1};
            ps->endColor = {1, 1, 1, 0};
            ps->endSizeMultiplier = 1.8f;
            ps->gravity = 0.9f;
            ps->drag = 1.5f;
            ps->destroyWhenDone = true;
        },
        // The cone opens along the surface normal.
        at,
        Quaternion::LookRotation(normal, std::fabs(normal.y) > 0.9f ? Vector3::forward() : Vector3::up()));
}

}  // namespace loam::content
