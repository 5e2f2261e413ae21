/*
 * Describes two soil effects as functions that set up a particle system on the object they are
 * given. Both emit a single burst at time zero and nothing after it.
 */
#include "content/DirtEffects.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace loam::content {

ObjectTemplate ShovelDustPuff() {
    return [](GameObject& go) {
        go.name = "ShovelDustPuff";
        auto* ps = go.AddComponent<ParticleSystem>();
        ps->loop = false;
        ps->duration = 0.2f;
        // No steady stream: the 28 particles of the burst are the entire puff.
        ps->rateOverTime = 0;
        ps->bursts = {{0, 28}};
        ps->shape = ParticleSystem::Shape::Sphere;
        ps->radius = 0.35f;
        ps->startSpeed = {1.5f, 3.5f};
        ps->startLifetime = {0.5f, 1.0f};
        ps->startSize = {0.18f, 0.4f};
        ps->startColor = {0.52f, 0.38f, 0.25f, 0.9f};
        ps->endColor = {1, 1, 1, 0};
        // Particles swell as they fade, so the largest go from 0.4 to 0.88.
        ps->endSizeMultiplier = 2.2f;
        ps->gravity = 0.6f;
        ps->drag = 2.0f;
        ps->destroyWhenDone = true;
    };
}

ObjectTemplate ShovelDirtDrop() {
    return [](GameObject& go) {
        go.name = "ShovelDirtDrop";
        auto* ps = go.AddComponent<ParticleSystem>();
        ps->loop = false;
        ps->duration = 0.1f;
        ps->rateOverTime = 0;
        ps->bursts = {{0, 18}};
        ps->shape = ParticleSystem::Shape::Sphere;
        ps->radius = 0.12f;
        ps->startSpeed = {0.3f, 1.2f};
        ps->startLifetime = {0.5f, 0.8f};
        ps->startSize = {0.05f, 0.12f};
        ps->startColor = {0.45f, 0.32f, 0.2f, 1};
        ps->endColor = {1, 1, 1, 0.4f};
        ps->gravity = 1.0f;
        // Works together with `loop` being false: a looping system would never be done, and the
        // object would stay in the scene.
        ps->destroyWhenDone = true;
    };
}

}  // namespace loam::content
