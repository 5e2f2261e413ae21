/*
 * Builds the things a player places or blows up, and the fixed scenery around them: the gate with
 * its fence, a pair of teleport pads and the camp's props. The template functions dress an object
 * that already exists, so BuildTools can hand them as values to the managers and placers, which
 * need no finished object to copy. BuildTools looks the managers up in the scene, so they must be
 * there before it runs. Meshes in function statics are built once and shared by the objects of
 * their kind, while materials are made anew for each object.
 */
#include "content/ToolsBuilder.h"

#include <string>

#include "content/MeshAssembly.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "game/world/DynamitScript.h"
#include "game/world/GateController.h"
#include "game/world/InCaveDecoreObjectScript.h"
#include "game/world/KalitkaInteractionObject.h"
#include "game/world/LampScript.h"
#include "game/world/PermanentObjBaseScript.h"
#include "game/world/PlacedLampsManager.h"
#include "game/world/PlacedObjectsManager.h"
#include "game/world/PlayerDynomitSpawnerScript.h"
#include "game/world/PlayerLampPlacerScript.h"
#include "game/world/TeleportScript.h"

namespace loam::content {
namespace {

using namespace loam::game;

// These go into the meshes box by box. The assembled objects are then drawn with a plain white
// material, which leaves the colours untinted.
constexpr Color kIron{0.18f, 0.18f, 0.2f, 1}, kBrass{0.8f, 0.62f, 0.25f, 1}, kWood{0.5f, 0.33f, 0.17f, 1},
    kDarkWood{0.32f, 0.2f, 0.1f, 1}, kRed{0.75f, 0.12f, 0.08f, 1}, kCord{0.9f, 0.85f, 0.7f, 1};

// The layer is copied once, at creation: a later change of the parent's layer does not reach the
// child, so set the parent's first or the child's own afterwards.
GameObject* Child(GameObject& parent, const char* name, Vector3 local) {
    GameObject* c = parent.scene().CreateObject(name, &parent.transform());
    c->layer = parent.layer;
    c->transform().SetLocalPosition(local);
    return c;
}

// Adds a new renderer on each call, with a single material for the whole mesh. An object that
// needs a second material gets a child with its own Draw, as the lamp's glass does.
void Draw(GameObject& go, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    auto* r = go.AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->materials = {std::move(material)};
}

// The emission is the colour times the strength and may pass 1: {1, 0.78, 0.45} at strength 3
// emits {3, 2.34, 1.35}. Alpha stays 1 whatever the strength.
std::shared_ptr<Material> Glow(Color c, float strength) {
    auto m = Material::Make(c);
    m->emission = Color{c.r * strength, c.g * strength, c.b * strength, 1};
    return m;
}

// A burst of small bright sparks that stays where it was made (the break of a lamp or crate).
void BreakEffect(GameObject& parent, SoilHeldObject& held, Color colour) {
    // The effect hangs on a child of its own, so the particles and the sound stay apart from the
    // components on the object itself.
    GameObject* fx = Child(parent, "BreakEffect", {0, 0.1f, 0});
    auto* p = fx->AddComponent<ParticleSystem>();
    p->seed = 6221057;  // its own stream: the game's random draws stay as they were
    p->playOnAwake = false;
    p->loop = false;
    // With no steady rate, the 24 sparks of the single burst at time 0 are the whole effect.
    p->rateOverTime = 0;
    p->bursts = {{0, 24}};
    p->shape = ParticleSystem::Shape::Sphere;
    p->radius = 0.1f;
    p->startSpeed = {1, 3};
    p->startSize = {0.03f, 0.07f};
    p->startLifetime = {0.4f, 0.9f};
    p->gravity = 1;
    p->startColor = colour;
    p->blend = BlendMode::Additive;
    p->lit = false;
    // This link is how the held object's script reaches the sparks, so the caller must add that
    // script before calling here.
    held.lampExplosionEffect = p;
    auto* sound = fx->AddComponent<AudioSource>();
    sound->clip = AudioClip::LoadResource("sounds/lamp_break");
    sound->playOnAwake = true;
}

// The boom of a blast, as loud as the listener's distance (the main camera) allows: full within
// 4 m, then as 4 / distance, faded to silence at 60 m. Played once the effect stands where it was
// spawned.
class BlastSound : public Component {
    LOAM_COMPONENT(BlastSound)
public:
    Ref<AudioSource> source;

protected:
    // The distance is measured once, at the start: a listener who moves during the boom does not
    // change its volume.
    void OnStart() override {
        if (!source) return;
        // Without a main camera there is no distance to measure, and the boom plays at full
        // volume.
        float volume = 1;
        if (Camera* cam = Camera::main()) {
            const float d = Vector3::Distance(cam->transform().position(), transform().position());
            // The fade factor falls from 1 at 4 m to 0 at 60 m, so the curve has no jump at either
            // end. At 32 m it gives 4 / 32 * (1 - 28 / 56) = 0.0625.
            volume = d <= 4 ? 1 : d >= 60 ? 0 : 4 / d * (1 - (d - 4) / 56);
        }
        source->volume = volume;
        source->Play();
    }
};

// The mesh stands on the object's origin: the main box is 0.5 m high with its centre at 0.25, so
// its base is at y 0 and a crate can be put directly at a ground point.
void CrateTemplate(GameObject& go) {
    go.name = "Crate";
    static const auto mesh = MeshAssembly()
                                 .Box({0.6f, 0.5f, 0.6f}, {0, 0.25f, 0}, kWood)
                                 .Box({0.64f, 0.06f, 0.64f}, {0, 0.03f, 0}, kDarkWood)
                                 .Box({0.64f, 0.06f, 0.64f}, {0, 0.47f, 0}, kDarkWood)
                                 .Box({0.06f, 0.5f, 0.64f}, {0, 0.25f, 0}, kDarkWood, {0, 45, 0})
                                 .Build("crate");
    Draw(go, mesh, Material::Make(Color::white()));
    auto* p = go.AddComponent<PermanentObjBaseScript>();
    p->itemType = ItemType::Chest;
    // The check point lies 0.15 m under the crate's base, down in whatever the crate stands on
    // rather than in the crate itself.
    p->checkRadiusPosition = {0, -0.15f, 0};
    BreakEffect(go, *p, {1, 0.8f, 0.5f, 1});
}

// A decoration of the scene at `at` (on the ground), made of boxes.
GameObject* Decoration(Scene& scene, const char* name, Vector3 at, float yaw, MeshAssembly parts) {
    // The mesh is built anew on each call, not kept in a static, because each decoration brings
    // its own parts; a static here would give them all the first one's shape.
    GameObject* go = scene.CreateObject(name);
    go->transform().SetPosition(at);
    go->transform().SetEulerAngles({0, yaw, 0});
    Draw(*go, parts.Build(name), Material::Make(Color::white()));
    auto* d = go->AddComponent<InCaveDecoreObjectScript>();
    d->checkRadiusPosition = {0, -0.2f, 0};
    // Around a point 0.2 m under the base, a radius of 0.3 m reaches from 0.5 m below the object's
    // origin to 0.1 m above it.
    d->checkRadius = 0.3f;
    BreakEffect(*go, *d, {1, 0.85f, 0.6f, 1});
    return go;
}

// The height comes from the generator's own surface function, not from a ray against colliders, so
// it does not depend on the terrain's chunks being built yet.
Vector3 OnGround(const terrain::DefaultTerrainGenerator& g, float x, float z) {
    return {x, g.SurfaceHeight(x, z), z};
}

// The fence line runs along z at x = home.x + gateX, with the opening centred on home.z. Three
// separate root objects make up the opening: the gate that takes the interaction, the hinge that
// turns with the leaf under it, and the barrier. The interaction component is wired last because
// it refers to the others.
void BuildGate(Scene& scene, const terrain::DefaultTerrainGenerator& g, const ToolsPlaces& p) {
    const float x = p.home.x + p.gateX, z0 = p.home.z;
    const Vector3 base = OnGround(g, x, z0);
    // The fence: posts and rails every 2.5 m for 20 m each side of the gate, each piece standing
    // on the ground under it; one collider per section keeps the player to the gate.
    for (int side : {-1, 1})
        for (int i = 0; i < 8; ++i) {
            // The result is a section's middle. The first lies 2.85 m from the gate's centre and
            // spans 1.6 to 4.1 m; the eighth lies at 20.35 m and ends at 21.6 m.
            const float z = z0 + static_cast<float>(side) * (1.6f + 2.5f * static_cast<float>(i) + 1.25f);
            const Vector3 at = OnGround(g, x, z);
            GameObject* section = scene.CreateObject("Fence");
            section->transform().SetPosition(at);
            // Each section has one post, at its lower z end, and the neighbouring section's post
            // closes the other end. The post reaches 0.2 m below the origin, which hides small
            // steps in the ground.
            static const auto fence = MeshAssembly()
                                          .Box({0.14f, 1.5f, 0.14f}, {0, 0.55f, -1.25f}, kDarkWood)
                                          .Box({0.08f, 0.1f, 2.5f}, {0, 1.0f, 0}, kWood)
                                          .Box({0.08f, 0.1f, 2.5f}, {0, 0.5f, 0}, kWood)
                                          .Build("fence");
            Draw(*section, fence, Material::Make(Color::white()));
            auto* c = section->AddComponent<BoxCollider>();
            // As long as the section, so neighbours meet without a gap, and much higher than the
            // rails: from 0.5 m below the ground point to 2.5 m above it.
            c->SetSize({0.3f, 3.0f, 2.5f});
            c->SetCenter({0, 1.0f, 0});
        }
    // Two stone posts, the leaf between them turning about the northern post.
    for (int side : {-1, 1}) {
        GameObject* post = scene.CreateObject("GatePost");
        // At 1.55 m out and 0.35 m wide, a post covers 1.375 to 1.725 m, so it overlaps the start
        // of the fence at 1.6 m and leaves an opening of 2.75 m.
        post->transform().SetPosition(OnGround(g, x, z0 + static_cast<float>(side) * 1.55f));
        static const auto mesh = MeshAssembly()
                                     .Box({0.35f, 2.0f, 0.35f}, {0, 0.8f, 0}, {0.45f, 0.45f, 0.47f, 1})
                                     .Box({0.45f, 0.12f, 0.45f}, {0, 1.86f, 0}, {0.35f, 0.35f, 0.37f, 1})
                                     .Build("gate-post");
        Draw(*post, mesh, Material::Make(Color::white()));
        post->AddComponent<BoxCollider>()->SetSize({0.35f, 4, 0.35f});
    }
    GameObject* gate = scene.CreateObject("Kalitka");
    gate->layer = LayerMask::kInteractable;
    gate->transform().SetPosition(base);
    GameObject* hinge = scene.CreateObject("GateLeafHinge");
    // The hinge sits at the leaf's edge and the leaf is moved back by the same 1.35 m, so its mesh
    // can be modelled around the middle of the opening and still swing about the post. Change both
    // offsets together.
    hinge->transform().SetPosition(base + Vector3{0, 0, 1.35f});
    GameObject* leaf = Child(*hinge, "GateLeaf", {0, 0, -1.35f});
    // Child copied the hinge's layer, which is not the gate's, so the leaf needs its layer set
    // here.
    leaf->layer = LayerMask::kInteractable;
    // The leaf is 2.6 m long in an opening of 2.75 m, which leaves 0.075 m at each post. The brass
    // piece sits at the free end, away from the hinge.
    static const auto leafMesh = MeshAssembly()
                                     .Box({0.08f, 0.12f, 2.6f}, {0, 1.3f, 0}, kIron)
                                     .Box({0.08f, 0.12f, 2.6f}, {0, 0.25f, 0}, kIron)
                                     .Box({0.06f, 1.2f, 0.06f}, {0, 0.78f, -1.0f}, kIron)
                                     .Box({0.06f, 1.2f, 0.06f}, {0, 0.78f, -0.5f}, kIron)
                                     .Box({0.06f, 1.2f, 0.06f}, {0, 0.78f, 0}, kIron)
                                     .Box({0.06f, 1.2f, 0.06f}, {0, 0.78f, 0.5f}, kIron)
                                     .Box({0.06f, 1.2f, 0.06f}, {0, 0.78f, 1.0f}, kIron)
                                     .Box({0.12f, 0.2f, 0.14f}, {0.06f, 0.8f, -1.15f}, kBrass)
                                     .Build("gate-leaf");
    Draw(*leaf, leafMesh, Material::Make(Color::white()));
    auto* controller = gate->AddComponent<GateController>();
    // The controller gets the hinge and not the leaf: turning the leaf itself would spin it about
    // its middle.
    controller->gate = &hinge->transform();
    auto* collider = gate->AddComponent<BoxCollider>();
    // This box belongs to the gate object, not to the hinge, so it stays in the opening while the
    // leaf swings. Its 2.7 m nearly fill the space between the posts.
    collider->SetSize({0.3f, 1.6f, 2.7f});
    collider->SetCenter({0, 0.8f, 0});
    // The barrier: an unseen wall in the opening, up to well above a jump.
    GameObject* border = scene.CreateObject("GateBorder");
    // Set 0.4 m off the gate's plane, the wall covers x 0.3 to 0.5 and so does not overlap the
    // gate's own box, which ends at 0.15.
    border->transform().SetPosition(base + Vector3{0.4f, 0, 0});
    auto* wall = border->AddComponent<BoxCollider>();
    // At 3 m wide it runs 0.125 m into each post, so no slit is left at the sides.
    wall->SetSize({0.2f, 6, 3});
    wall->SetCenter({0, 3, 0});
    auto* outline = gate->AddComponent<Outline>();
    outline->SetEnabled(false);
    auto* kalitka = gate->AddComponent<KalitkaInteractionObject>();
    kalitka->interactionObjType = InteractionObjType::Tool;
    kalitka->outline = outline;
    kalitka->gateController = controller;
    kalitka->Border = border;
    kalitka->collider = collider;
}

// A pad that glows: a ring, a disc of light and a slow column of motes; a zone above it.
void TeleportPad(Scene& scene, const char* name, Vector3 at, Vector3 destination, Color glow) {
    GameObject* pad = scene.CreateObject(name);
    pad->transform().SetPosition(at);
    // Both pads share this grey mesh. What differs between them, the glow colour, goes into the
    // disc's material, the light and the motes instead.
    static const auto ring =
        MeshAssembly()
            .Add(*MeshBuilder::Cylinder(1.0f, 0.12f, 32), {0.3f, 0.3f, 0.33f, 1}, {0, 0.06f, 0})
            .Build("teleport-ring");
    Draw(*pad, ring, Material::Make(Color::white()));
    // The ring's top is at 0.12 m and the disc is 0.01 m thick, so a centre at 0.125 m lays it
    // exactly on top; any lower and it would sink into the ring.
    GameObject* disc = Child(*pad, "Glow", {0, 0.125f, 0});
    Draw(*disc, MeshBuilder::Cylinder(0.8f, 0.01f, 32), Glow(glow, 0.9f));
    auto* light = Child(*pad, "Light", {0, 0.8f, 0})->AddComponent<Light>();
    light->color = glow;
    light->intensity = 2.5f;
    light->range = 7;
    GameObject* motes = Child(*pad, "Motes", {0, 0.15f, 0});
    // Tips the emitter upright, so that the narrow cone sends the motes up from the pad and not
    // out sideways.
    motes->transform().SetLocalEulerAngles({-90, 0, 0});
    auto* p = motes->AddComponent<ParticleSystem>();
    p->seed = 6221058;  // its own stream: the game's random draws stay as they were
    p->loop = true;
    // With lifetimes of 1.5 to 2.5 s, this rate keeps about 21 to 35 motes in the air at a time.
    p->rateOverTime = 14;
    p->shape = ParticleSystem::Shape::Cone;
    p->radius = 0.7f;
    p->angle = 2;
    p->startSpeed = {0.5f, 1.0f};
    p->startSize = {0.05f, 0.1f};
    p->startLifetime = {1.5f, 2.5f};
    p->startColor = glow;
    p->blend = BlendMode::Additive;
    p->lit = false;
    auto* tp = pad->AddComponent<TeleportScript>();
    tp->teleportDestination = destination;
    tp->boxSize = {1.6f, 2.0f, 1.6f};
}

}  // namespace

// The lamp's root carries the frame and the script; the glass and the light are children, so they
// move and go with it. The origin is at the underside of the foot, which lets a lamp stand
// directly on a ground point.
void LampTemplate(GameObject& go) {
    go.name = "Lamp";
    static const auto body = MeshAssembly()
                                 .Box({0.18f, 0.04f, 0.18f}, {0, 0.02f, 0}, kIron)
                                 .Box({0.03f, 0.22f, 0.03f}, {0.07f, 0.13f, 0.07f}, kIron)
                                 .Box({0.03f, 0.22f, 0.03f}, {-0.07f, 0.13f, -0.07f}, kIron)
                                 .Box({0.03f, 0.22f, 0.03f}, {0.07f, 0.13f, -0.07f}, kIron)
                                 .Box({0.03f, 0.22f, 0.03f}, {-0.07f, 0.13f, 0.07f}, kIron)
                                 .Box({0.2f, 0.04f, 0.2f}, {0, 0.25f, 0}, kIron)
                                 .Box({0.05f, 0.05f, 0.05f}, {0, 0.29f, 0}, kBrass)
                                 .Build("lamp");
    Draw(go, body, Material::Make(Color::white()));
    // The bulb spans y 0.07 to 0.2, clear of the foot, which ends at 0.04, and of the top plate,
    // which starts at 0.23.
    GameObject* glass = Child(go, "Glass", {0, 0.135f, 0});
    static const auto bulb = MeshBuilder::Sphere(0.065f, 16, 10);
    Draw(*glass, bulb, Glow({1, 0.78f, 0.45f, 1}, 3));
    auto* light = Child(go, "Light", {0, 0.2f, 0})->AddComponent<Light>();
    light->color = {1, 0.8f, 0.55f, 1};
    light->intensity = 2.2f;
    light->range = 9;
    // Added before BreakEffect, which writes the spark effect into it.
    auto* lamp = go.AddComponent<LampScript>();
    lamp->checkRadiusPosition = {0, -0.15f, 0};
    BreakEffect(go, *lamp, {1, 0.85f, 0.55f, 1});
}

// Three particle systems on three objects: the fireball and the debris on children, the dust on
// the root. Each removes its own object when done, and the root takes the children with it, so the
// dust has to outlast the rest. The fireball ends by 0.45 s, the debris by 1.6 s, while dust from
// the second burst may last until 3.1 s. Keep that order when changing lifetimes.
void ExplosionTemplate(GameObject& go) {
    go.name = "Explosion";
    // The flash and the fireball: a strong warm light on the fireball's object, gone with it
    // within half a second.
    GameObject* flashObj = Child(go, "Flash", {});
    auto* flash = flashObj->AddComponent<Light>();
    flash->color = {1, 0.75f, 0.4f, 1};
    flash->intensity = 3.5f;
    flash->range = 12;
    auto* fire = flashObj->AddComponent<ParticleSystem>();
    fire->seed = 6221059;  // its own stream: the game's random draws stay as they were
    fire->loop = false;
    fire->rateOverTime = 0;
    fire->bursts = {{0, 40}};
    fire->shape = ParticleSystem::Shape::Sphere;
    fire->radius = 0.5f;
    fire->startSpeed = {4, 9};
    fire->startSize = {0.4f, 0.9f};
    fire->startLifetime = {0.2f, 0.45f};
    fire->startColor = {0.9f, 0.5f, 0.2f, 0.8f};
    fire->endSizeMultiplier = 2;
    fire->blend = BlendMode::Additive;
    fire->lit = false;
    fire->destroyWhenDone = true;
    auto* debris = Child(go, "Debris", {})->AddComponent<ParticleSystem>();
    debris->seed = 6221060;  // its own stream: the game's random draws stay as they were
    debris->loop = false;
    debris->rateOverTime = 0;
    debris->bursts = {{0, 50}};
    debris->shape = ParticleSystem::Shape::Sphere;
    debris->radius = 0.8f;
    debris->startSpeed = {5, 11};
    debris->startSize = {0.06f, 0.16f};
    debris->startLifetime = {0.8f, 1.6f};
    debris->startColor = {0.35f, 0.25f, 0.17f, 1};
    debris->gravity = 1.2f;
    debris->destroyWhenDone = true;
    // The dust lives longest: the effect's object goes when it has settled.
    auto* dust = go.AddComponent<ParticleSystem>();
    dust->seed = 6221061;  // its own stream: the game's random draws stay as they were
    dust->loop = false;
    dust->rateOverTime = 0;
    // The second burst, 0.1 s after the first, brings the total to 90 puffs and makes the cloud
    // billow instead of appearing all at once.
    dust->bursts = {{0, 60}, {0.1f, 30}};
    dust->shape = ParticleSystem::Shape::Sphere;
    dust->radius = 1.5f;
    dust->startSpeed = {1, 3};
    dust->startSize = {0.8f, 1.6f};
    dust->startLifetime = {1.5f, 3};
    dust->startColor = {0.55f, 0.47f, 0.38f, 0.8f};
    dust->endSizeMultiplier = 2.5f;
    dust->drag = 0.8f;
    // Slightly negative, so the dust drifts upwards while the drag slows its outward rush.
    dust->gravity = -0.03f;
    dust->destroyWhenDone = true;
    // The sound sits on the root, which lives as long as the dust; on the flash's object it would
    // be cut off within half a second.
    auto* boom = go.AddComponent<AudioSource>();
    boom->clip = AudioClip::LoadResource("sounds/explosion");
    go.AddComponent<BlastSound>()->source = boom;
}

void DynamiteTemplate(GameObject& go) {
    go.name = "Dynamite";
    // The stick is a cylinder turned onto its side, raised by its radius of 0.035 m so that it
    // rests on y 0. The pale band is 0.001 m wider in radius, or it would vanish inside the red.
    // The cord's tilt lifts its outer end to about x -0.215, y 0.071.
    static const auto stick =
        MeshAssembly()
            .Add(*MeshBuilder::Cylinder(0.035f, 0.26f, 14), kRed, {0, 0.035f, 0}, Quaternion::Euler(0, 0, 90))
            .Add(*MeshBuilder::Cylinder(0.036f, 0.03f, 14), {0.9f, 0.85f, 0.75f, 1}, {0.1f, 0.035f, 0},
                 Quaternion::Euler(0, 0, 90))
            .Box({0.1f, 0.008f, 0.008f}, {-0.17f, 0.05f, 0}, kCord, {0, 0, -25})
            .Build("dynamite");
    Draw(go, stick, Material::Make(Color::white()));
    // Placed at the free end of the cord in the stick mesh; if the cord is moved or tilted
    // differently, this and the glow's position must follow.
    GameObject* fuse = Child(go, "Fuse", {-0.22f, 0.07f, 0});
    fuse->transform().SetLocalEulerAngles({-90, 0, 0});
    auto* sparks = fuse->AddComponent<ParticleSystem>();
    sparks->seed = 6221062;  // its own stream: the game's random draws stay as they were
    // The sparks do not start with the object. DynamitScript receives them below as its
    // fireEffect.
    sparks->playOnAwake = false;
    sparks->loop = true;
    sparks->rateOverTime = 60;
    sparks->shape = ParticleSystem::Shape::Cone;
    sparks->angle = 50;
    sparks->radius = 0.005f;
    sparks->startSpeed = {0.6f, 1.6f};
    sparks->startSize = {0.015f, 0.035f};
    sparks->startLifetime = {0.15f, 0.4f};
    sparks->startColor = {1, 0.75f, 0.3f, 1};
    sparks->gravity = 0.6f;
    sparks->blend = BlendMode::Additive;
    sparks->lit = false;
    auto* glow = Child(go, "FuseGlow", {-0.22f, 0.1f, 0})->AddComponent<Light>();
    glow->color = {1, 0.6f, 0.25f, 1};
    glow->intensity = 1.2f;
    glow->range = 3;
    auto* hiss = fuse->AddComponent<AudioSource>();
    hiss->clip = AudioClip::LoadResource("sounds/fuse_hiss");
    hiss->loop = true;
    hiss->volume = 0.6f;
    auto* d = go.AddComponent<DynamitScript>();
    d->fireEffect = sparks;
    d->fuseSound = hiss;
    // The function itself is handed over, not a built object, so no explosion exists in the scene
    // while the stick merely lies there.
    d->explosionEffect = ExplosionTemplate;
    // Two layers joined into one mask; objects on other layers, the terrain among them, are not
    // selected by it.
    d->layerMask = LayerMask::FromLayer(LayerMask::kPlayer) | LayerMask::FromLayer(LayerMask::kTreasure);
}

// Call once per scene: each call appends another crate entry to the objects manager and builds a
// further gate, pair of pads and camp.
void BuildTools(Scene& scene, Camera* eye, const terrain::DefaultTerrainGenerator& ground,
                const ToolsPlaces& places) {
    // The manager gets the same template as the player's placer below, so lamps from either source
    // are built alike.
    if (auto* lamps = scene.FindFirst<PlacedLampsManager>()) lamps->lampObj = LampTemplate;
    if (auto* objs = scene.FindFirst<PlacedObjectsManager>())
        objs->Obj.push_back({ItemType::Chest, CrateTemplate});
    // Only the terrain is in this mask, so the fence, the gate and objects already placed do not
    // count as a surface for lamps or dynamite.
    const LayerMask aim = LayerMask::FromLayer(LayerMask::NameToLayer("terrain"));
    GameObject* placers = scene.CreateObject("Placers");
    auto* lampPlacer = placers->AddComponent<PlayerLampPlacerScript>();
    lampPlacer->cam = eye;
    lampPlacer->layerMask = aim;
    lampPlacer->lampObj = LampTemplate;
    auto* sticks = placers->AddComponent<PlayerDynomitSpawnerScript>();
    sticks->cam = eye;
    sticks->layerMask = aim;
    sticks->dynamiteObj = DynamiteTemplate;

    BuildGate(scene, ground, places);

    const Vector3 h = places.home;
    // The y of 0 is a filler: only x and z are used from here, and OnGround finds the height for
    // each spot separately.
    const Vector3 second{h.x + places.secondArea, 0, h.z};
    const Vector3 homePad = OnGround(ground, h.x + 8, h.z - 8);
    const Vector3 farPad = OnGround(ground, second.x, second.z + 6);
    // Each pad sends the player to a spot beside the other pad (not onto it), standing.
    TeleportPad(scene, "TeleportHome", homePad,
                OnGround(ground, farPad.x - 2.5f, farPad.z) + Vector3{0, 1.0f, 0}, {0.3f, 0.75f, 1, 1});
    // The arrival spot is 2.5 m from the home pad's centre, well outside its 1.6 m wide zone, and
    // takes its own ground height plus 1 m, so a slope beside the pad does not bury the player.
    TeleportPad(scene, "TeleportSecondArea", farPad,
                OnGround(ground, homePad.x - 2.5f, homePad.z) + Vector3{0, 1.0f, 0}, {0.55f, 1, 0.45f, 1});

    // The second area's camp: crates, a sign, a flag and a bench beside its pad.
    Decoration(scene, "CampCrate", OnGround(ground, second.x + 3, second.z + 2), 20,
               std::move(MeshAssembly()
                             .Box({0.7f, 0.6f, 0.7f}, {0, 0.3f, 0}, kWood)
                             .Box({0.74f, 0.06f, 0.74f}, {0, 0.6f, 0}, kDarkWood)));
    // Unlike the other three, this one stands by the gate: 2 m to the lower x side of the fence
    // line and 3 m along z from the opening's centre, past the post.
    Decoration(scene, "CampSign", OnGround(ground, places.home.x + places.gateX - 2, places.home.z + 3), 90,
               std::move(MeshAssembly()
                             .Box({0.08f, 1.4f, 0.08f}, {0, 0.7f, 0}, kDarkWood)
                             .Box({0.9f, 0.45f, 0.05f}, {0, 1.25f, 0.05f}, kWood)));
    Decoration(scene, "CampFlag", OnGround(ground, second.x + 4, second.z + 8), 0,
               std::move(MeshAssembly()
                             .Box({0.05f, 2.6f, 0.05f}, {0, 1.3f, 0}, kIron)
                             .Box({0.7f, 0.45f, 0.02f}, {0.37f, 2.3f, 0}, {0.85f, 0.2f, 0.15f, 1})));
    // At 3 m further along z than the far pad, the bench leaves the arrival spot beside that pad
    // free.
    Decoration(scene, "CampBench", OnGround(ground, second.x - 3, second.z + 9), 0,
               std::move(MeshAssembly()
                             .Box({1.5f, 0.06f, 0.4f}, {0, 0.45f, 0}, kWood)
                             .Box({0.08f, 0.45f, 0.35f}, {-0.65f, 0.22f, 0}, kDarkWood)
                             .Box({0.08f, 0.45f, 0.35f}, {0.65f, 0.22f, 0}, kDarkWood)));
}

}  // namespace loam::content
