/*
 * Gathers in one SoilLook the materials, dust emitters and sounds that soil pieces use.
 * BuildSoilLook creates the emitters and audio sources as scene objects, while materials and clips
 * are shared pointers that belong to no object. The emitters stay idle until other code asks them
 * for particles.
 */
#include "content/SoilLook.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace loam::content {

namespace {

std::shared_ptr<Material> Soil(const char* name, Color colour) {
    auto m = Material::Make(colour);
    m->name = name;
    return m;
}

Ref<ParticleSystem> Dust(Scene& scene, const char* name, Color colour, float speed, float gravity) {
    GameObject* go = scene.CreateObject(name);
    go->transform().SetRotation(Quaternion::Euler(-90, 0, 0));  // the cone opens upwards
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = false;
    // With no rate, no loop and no start on awake, the emitter releases nothing by itself.
    ps->rateOverTime = 0;
    ps->maxParticles = 400;
    ps->startLifetime = {0.9f, 1.8f};
    // The slowest particles get 0.4 of the given speed: 1.6 gives a range of 0.64 to 1.6.
    ps->startSpeed = {speed * 0.4f, speed};
    ps->startSize = {0.45f, 0.9f};
    ps->endSizeMultiplier = 2.6f;
    ps->startColor = colour;
    // Zero alpha at the end lets the growing puffs fade out instead of vanishing at full strength.
    ps->endColor = {1, 1, 1, 0};
    ps->gravity = gravity;
    ps->drag = 1.5f;
    ps->shape = ParticleSystem::Shape::Cone;
    ps->angle = 50;
    ps->radius = 0.4f;
    return ps;
}

// A clip that fails to load costs a warning and comes back null, so the scene is still built.
std::shared_ptr<AudioClip> Clip(const char* path) {
    std::string error;
    auto clip = AudioClip::LoadResource(path, &error);
    if (!clip) Log::Warning("Sound {0} not loaded: {1}", path, error);
    return clip;
}

}  // namespace

// The position in the list is the OreType value, so the order must follow that enum. Each call
// makes new materials; pieces share them only by using the same SoilLook.
std::vector<std::shared_ptr<Material>> SoilMaterials() {
    return {
        Soil("SoilNone", {0.42f, 0.36f, 0.3f, 1}),  Soil("SoilDirt", {0.36f, 0.25f, 0.16f, 1}),
        Soil("SoilSand", {0.86f, 0.74f, 0.5f, 1}),  Soil("SoilCoal", {0.12f, 0.12f, 0.13f, 1}),
        Soil("SoilMetal", {0.5f, 0.42f, 0.38f, 1}), Soil("SoilGold", {0.95f, 0.76f, 0.25f, 1}),
    };
}

SoilLook BuildSoilLook(Scene& scene) {
    SoilLook look;
    look.materials = SoilMaterials();
    // Lighter than the soil it comes from, so that it reads against the ground.
    look.pourDust = Dust(scene, "SoilDustPour", {0.88f, 0.8f, 0.66f, 0.85f}, 1.6f, 0.15f);
    look.digDust = Dust(scene, "SoilDustDig", {0.9f, 0.83f, 0.7f, 0.8f}, 2.2f, 0.05f);
    look.tipDust = Dust(scene, "SoilDustTip", {0.9f, 0.82f, 0.68f, 0.85f}, 1.4f, 0.25f);

    GameObject* sounds = scene.CreateObject("SoilSounds");
    look.sounds = sounds->AddComponent<AudioSource>();
    look.sounds->volume = 0.8f;
    // A second source on the same object, so the digging sound has a clip and volume of its own,
    // apart from the one-shots.
    look.digLoop = sounds->AddComponent<AudioSource>();
    look.digLoop->clip = Clip("sounds/bucket_dig");
    look.digLoop->volume = 0.7f;
    look.sandPouring = Clip("sounds/sand_pouring");
    look.stonesPouring = Clip("sounds/stones_pouring");
    look.processor = Clip("sounds/processor");
    look.tip = Clip("sounds/bucket_tip");
    return look;
}

}  // namespace loam::content
