/*
 * Assembles the player as one object tree and links its scripts to each other. The body carries
 * the capsule, health, movement, effects and digger; the eye is its child and carries the camera,
 * shovel view, headlamp and two of the flames, so these follow the view. The order matters: the
 * eye must exist before the jetpack and shovel are hung on it, and the controller before the
 * on-screen controls are built around it. Button presses then reach the digger and the targeting
 * script through guarded references, and the parts a caller needs are returned.
 */
#include "content/PlayerBuilder.h"

#include <memory>
#include <vector>

#include "content/DirtEffects.h"
#include "content/PlayerControls.h"
#include "content/ShovelView.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/PlayerBodyEffects.h"
#include "game/player/PlayerHealthManager.h"
#include "game/player/ShovelTerrainDiggerScript.h"
#include "game/world/PlayerCameraActionManager.h"

namespace loam::content {

using namespace loam::game;

namespace {

constexpr float kBodyHeight = 1.8f;  // metres, feet to the top of the head
constexpr float kBodyRadius = 0.35f;
constexpr float kEyeAboveCentre = 0.7f;  // the eye, 1.6 m above the feet
constexpr float kFallOutDepth = 30;      // metres under the world's bottom: fallen out of it

// One burner of the jetpack: a downward jet of additive flame, `scale` times the full size. Each has
// a seed of its own, so that building the player draws nothing from the game's random numbers.
ParticleSystem* Flame(Scene& s, Transform& parent, Vector3 at, uint64_t seed, float scale = 1) {
    GameObject* go = s.CreateObject("JetpackFlame", &parent);
    go->transform().SetLocalPosition(at);
    // The cone sprays along the object's forward axis, which is turned to point down. The up hint
    // is world forward because the usual up vector would be parallel to that direction and leave
    // the roll undefined.
    go->transform().SetLocalRotation(Quaternion::LookRotation(Vector3::down(), Vector3::forward()));
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = true;
    // At 110 particles a second living at most 0.32 s, about 35 are alive at once, well under the
    // cap of 120 set below.
    ps->rateOverTime = 110;
    ps->shape = ParticleSystem::Shape::Cone;
    ps->angle = 7;
    ps->radius = 0.05f;
    ps->startLifetime = {0.18f, 0.32f};
    ps->startSpeed = {5, 7.5f};
    // Only the particle size is scaled; speed, spread and lifetime stay the same. A scale of 0.38
    // gives sizes of about 0.05 to 0.09.
    ps->startSize = {0.14f * scale, 0.24f * scale};
    ps->startColor = {1.0f, 0.7f, 0.25f, 1};
    ps->endColor = {1.0f, 0.2f, 0.04f, 0};
    ps->endSizeMultiplier = 1.8f;
    ps->blend = BlendMode::Additive;
    ps->lit = false;
    ps->maxParticles = 120;
    ps->seed = seed;
    return ps;
}

// The jetpack on the player's back: two burners at the hips, their glow and the burner sound. The
// burners are behind the eye, so two more jets at the lower corners of the view (under the camera)
// show the thrust in first person.
void BuildJetpack(Scene& s, GameObject& body, Transform& eye, PlayerBodyEffects& effects) {
    GameObject* pack = s.CreateObject("Jetpack", &body.transform());
    pack->transform().SetLocalPosition({0, -0.2f, -0.2f});
    // The first pair hangs on the pack and turns with the body: 0.3 m below the body's centre, so
    // 0.6 m above the feet. The second pair hangs on the eye and stays in the corners of the view
    // wherever the camera looks.
    effects.jetpackFlames = {Flame(s, pack->transform(), {-0.3f, -0.1f, 0}, 0x6A71),
                             Flame(s, pack->transform(), {0.3f, -0.1f, 0}, 0x6A72),
                             Flame(s, eye, {-0.42f, -0.22f, 0.6f}, 0x6A73, 0.38f),
                             Flame(s, eye, {0.42f, -0.22f, 0.6f}, 0x6A74, 0.38f)};
    // The pack sits 0.2 m below the body's centre and the glow 1.4 m below the pack. With the feet
    // 0.9 m under the centre, the light ends up 0.7 m beneath them.
    GameObject* glow = s.CreateObject("JetpackGlow", &pack->transform());
    glow->transform().SetLocalPosition({0, -1.4f, 0});  // under the feet: lights the ground, not the hands
    auto* light = glow->AddComponent<Light>();
    light->color = {1.0f, 0.6f, 0.25f, 1};
    light->range = 8;
    effects.jetpackLight = light;
    // A source of its own, so the burner's clip and volume stay apart from the one that footsteps
    // and digging share.
    auto* burner = pack->AddComponent<AudioSource>();
    burner->clip = AudioClip::LoadResource("sounds/jetpack");
    burner->volume = 0.55f;
    effects.jetpackSource = burner;
}

}  // namespace

PlayerParts BuildPlayer(Scene& s, terrain::VoxelTerrain& terrain, Vector3 feet, float yaw) {
    PlayerParts p;
    p.feet = feet;
    p.body = s.CreateObject("Player");
    p.body->tag = "Player";
    p.body->layer = LayerMask::kPlayer;
    // The body's origin is the capsule's centre, half the height above the feet. The extra 5 cm
    // keeps the capsule from starting in contact with the ground: feet at y = 10 put the centre at
    // 10.95.
    p.body->transform().SetPosition(feet + Vector3{0, kBodyHeight / 2 + 0.05f, 0});
    p.body->transform().SetRotation(Quaternion::Euler(0, yaw, 0));
    auto* capsule = p.body->AddComponent<CharacterController>();
    capsule->SetRadius(kBodyRadius);
    capsule->SetHeight(kBodyHeight);
    auto* health = p.body->AddComponent<PlayerHealthManager>();
    p.controller = p.body->AddComponent<PlayerController>();
    // Read back after the body has been placed, so a respawn gets the same lift above the ground.
    p.controller->respawnPosition = p.body->transform().position();
    // Worked out once from the terrain's present height, so the terrain has to be in place
    // already. A terrain at y = -10 gives a limit of -40.
    p.controller->fallOutHeight = terrain.transform().position().y - kFallOutDepth;

    GameObject* eye = s.CreateObject("PlayerCamera", &p.body->transform());
    eye->tag = "MainCamera";
    eye->transform().SetLocalPosition({0, kEyeAboveCentre, 0});
    p.camera = eye->AddComponent<Camera>();
    p.camera->fieldOfView = 64;
    // Kept very small because the hands and shovel are drawn close to the eye and a farther plane
    // would cut into them.
    p.camera->nearClipPlane = 0.05f;
    p.camera->farClipPlane = 200;
    p.controller->cam = p.camera;

    auto* effects = p.body->AddComponent<PlayerBodyEffects>();
    effects->player = p.controller;
    // One source serves both the footsteps here and the digging sounds below.
    auto* voice = p.body->AddComponent<AudioSource>();
    effects->footstepSource = voice;
    effects->footstepClips = {AudioClip::LoadResource("sounds/footstep_1"),
                              AudioClip::LoadResource("sounds/footstep_2")};
    effects->health = health;
    effects->hurtClip = AudioClip::LoadResource("sounds/hurt");
    effects->lowBatteryClip = AudioClip::LoadResource("sounds/low_battery");
    BuildJetpack(s, *p.body, eye->transform(), *effects);

    ShovelControllerScript* swing = BuildShovelView(s, eye->transform());
    effects->viewModel = &swing->transform();
    auto* headlamp = s.CreateObject("Headlamp", &eye->transform())->AddComponent<Light>();
    headlamp->transform().SetLocalPosition({0.1f, 0.15f, 0.1f});
    headlamp->color = {1.0f, 0.93f, 0.8f, 1};
    headlamp->range = 11;
    effects->headlamp = headlamp;
    // The ground level at the start, taken from the feet and not from the raised body centre.
    effects->surfaceHeight = feet.y;
    auto* digger = p.body->AddComponent<ShovelTerrainDiggerScript>();
    digger->cam = p.camera;
    digger->diggingFacility = &terrain;
    digger->shovelManager = swing;
    digger->dirtPoofEffect = ShovelDustPuff();
    digger->audioSource = voice;
    digger->digSound = AudioClip::LoadResource("sounds/dig");
    digger->lowBatterySound = AudioClip::LoadResource("sounds/low_battery");
    // The swing and the digger refer to each other; the swing was built first, so its half of the
    // link can only be set now.
    swing->digger = digger;

    PlayerControls controls = BuildPlayerControls(s, *p.controller);
    p.controls = controls.canvas;
    p.lookPad = controls.lookPad;
    Ref<ShovelTerrainDiggerScript> shovel = digger;
    controls.dig->onPress.Subscribe([shovel] {
        // A press is ignored while the digger is disabled. The release below has no such test, so
        // digging that began before the digger was disabled can still be stopped.
        if (!shovel || !shovel->isActiveAndEnabled()) return;
        // Called on the press itself, so a quick tap gets its dig even when the release follows at
        // once.
        shovel->Dig();
        shovel->StartDigging();
    });
    controls.dig->onRelease.Subscribe([shovel] {
        if (shovel) shovel->StopDigging();
    });

    auto* targeting = p.body->AddComponent<PlayerCameraActionManager>();
    targeting->cam = p.camera;
    // Only these layers can be aimed at. The player's own layer is left out, so a ray starting
    // inside the capsule does not pick the body.
    targeting->layerMask = LayerMask::GetMask({"Default", "terrain", "Interactable", "Treasure", "Vehicle"});
    targeting->treasureInteractButton = &controls.treasureInteract->gameObject();
    targeting->toolsInteractButton = &controls.toolsInteract->gameObject();
    Ref<PlayerCameraActionManager> aim = targeting;
    // Both buttons do the same thing: the targeting script already holds the selected object, so
    // the handler need not know which one was tapped.
    for (Button* b : {controls.treasureInteract, controls.toolsInteract})
        b->onClick.Subscribe([aim] {
            if (aim) aim->InteractWithSelectedObj();
        });
    return p;
}

}  // namespace loam::content
