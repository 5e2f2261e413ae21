/*
 * Builds the sandbox scene in code: atmosphere, flying camera, generated terrain, props, touch
 * input and the control panel. BuildSandboxScene runs the steps in an order that lets each one
 * take pointers to what came before: the terrain goes to the saver and the digger, the touches to
 * the camera and the digger, and the digger and camera to the interface. After that the components
 * work together through those links, with a tap reaching the digger and the panel changing the
 * digger's mode and radius.
 */
#include "content/SandboxScene.h"

#include <filesystem>
#include <memory>
#include <string>

#include "content/FlyCamera.h"
#include "content/SandboxDigger.h"
#include "content/SandboxPanel.h"
#include "content/SaveOnPause.h"
#include "content/SceneKit.h"
#include "content/TerrainPaintAtStart.h"
#include "content/WorldTouches.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/terrain/VoxelTerrain.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"

namespace loam::content {
namespace {

using namespace sandbox;

// The camera takes its x from here. The props and paint patches use literal coordinates, so they
// don't follow a change of kWorldSize.
constexpr Vector3 kCentre{kWorldSize / 2, kGroundHeight, kWorldSize / 2};

// Makes an object with a mesh and a material of its own, and no collider. `at` is where the mesh's
// origin goes, and `euler` is in degrees.
GameObject* Shape(Scene& s, const char* name, std::shared_ptr<Mesh> mesh, Color colour, Vector3 at,
                  Vector3 euler = {}) {
    GameObject* go = s.CreateObject(name);
    go->transform().SetPosition(at);
    go->transform().SetRotation(Quaternion::Euler(euler));
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->materials = {Material::Make(colour)};
    return go;
}

terrain::VoxelTerrain* BuildTerrain(Scene& s) {
    terrain::DefaultTerrainSettings settings;
    // A new seed on each build gives a new world, and the save folder below is named after it.
    settings.seed = Random::NextU64();
    // The cast drops any fraction, so kWorldSize should be a whole multiple of the chunk size. A
    // width of 100 with chunks of 16, for example, would give 6 chunks and only 96 of ground.
    settings.worldChunks = {static_cast<int>(kWorldSize / terrain::kChunkWorldSize), 5,
                            static_cast<int>(kWorldSize / terrain::kChunkWorldSize)};
    settings.groundHeight = kGroundHeight;
    settings.homeRadius = 16;
    settings.homeBlend = 18;
    terrain::VoxelTerrain* t = AddGeneratedTerrain(s, settings);
    // The sandbox saves its digs only on pause (SaveOnPause), apart from the game's, and only for
    // its own world: one folder per seed, the others' removed (each interactive run has a new one).
    const std::filesystem::path own =
        std::filesystem::path("sandbox-terrain") / ("seed-" + std::to_string(settings.seed));
    t->dataFolder = own.string();
    // With an error code, a folder that doesn't exist yet, as on a first run, gives an empty loop
    // instead of an exception.
    std::error_code ec;
    const std::filesystem::path folders = Application::PersistentDataPath() / "sandbox-terrain";
    // Compares the last path component only, because `own` is relative while the entries carry the
    // full path of the data folder.
    for (const auto& entry : std::filesystem::directory_iterator(folders, ec))
        if (entry.path().filename() != own.filename()) std::filesystem::remove_all(entry.path(), ec);
    GameObject* go = &t->gameObject();
    // Veins of the other three layers at the surface, so that all four show.
    auto* paint = go->AddComponent<TerrainPaintAtStart>();
    paint->terrain = t;
    // The last numbers cover 1, 2 and 3, so each of the other layers has a patch, and 1 has two.
    // The heights are at the ground's surface, where the veins are to show.
    paint->patches = {{{55, kGroundHeight, 76}, 3.5f, 1},
                      {{70, kGroundHeight, 50}, 2.5f, 2},
                      {{73, kGroundHeight, 80}, 4.0f, 3},
                      {{58.5f, kGroundHeight, 49}, 2.0f, 1}};
    return t;
}

void BuildProps(Scene& s) {
    const float g = kGroundHeight;
    // The meshes are centred on their origin, so each y is the ground plus half the height: 0.8
    // for the crate of 1.6, 2.0 for the pillar of 4. Keep the two in step when resizing a prop.
    Shape(s, "Crate", MeshBuilder::Box({1.6f, 1.6f, 1.6f}), {0.62f, 0.42f, 0.22f, 1}, {57.5f, g + 0.8f, 57},
          {0, 25, 0});
    Shape(s, "Ball", MeshBuilder::Sphere(1.0f, 32, 20), {0.82f, 0.2f, 0.16f, 1}, {61.5f, g + 1.0f, 61});
    Shape(s, "Pillar", MeshBuilder::Cylinder(0.6f, 4.0f, 28), {0.62f, 0.64f, 0.68f, 1}, {71, g + 2.0f, 63});
    Shape(s, "Capsule", MeshBuilder::Capsule(0.5f, 2.0f), {0.2f, 0.62f, 0.56f, 1}, {65.5f, g + 1.0f, 54.5f});
    Shape(s, "Cone", MeshBuilder::Cone(0.9f, 2.2f, 28), {0.92f, 0.76f, 0.22f, 1}, {74.5f, g + 1.1f, 58});

    // A lamp: a dark pole, a glowing bulb and the warm point light it gives.
    Shape(s, "LampPole", MeshBuilder::Cylinder(0.08f, 3.4f, 12), {0.16f, 0.17f, 0.2f, 1},
          {60, g + 1.7f, 64.5f});
    // The pole's top is at 3.4 and the bulb reaches from 3.22 to 3.78, so the bulb hides the
    // pole's end.
    GameObject* bulb =
        Shape(s, "LampBulb", MeshBuilder::Sphere(0.28f), {1, 0.9f, 0.7f, 1}, {60, g + 3.5f, 64.5f});
    // Emission makes the bulb itself look bright; the Light added below is what lights its
    // surroundings.
    bulb->GetComponent<MeshRenderer>()->material()->emission = {1.0f, 0.78f, 0.45f, 1};
    auto* lamp = bulb->AddComponent<Light>();
    lamp->color = {1.0f, 0.75f, 0.45f, 1};
    lamp->range = 10;
    lamp->intensity = 2.2f;

    // A campfire: two logs, flames rising from them, and the fire's light.
    const Vector3 fire{67.5f, g + 0.15f, 59};
    // The pitch of 90 lays the upright cylinder down, and the two yaws make the logs cross at 70
    // degrees. With a radius of 0.14 and a centre 0.15 up, they lie just clear of the ground.
    for (float yaw : {30.0f, -40.0f})
        Shape(s, "Log", MeshBuilder::Cylinder(0.14f, 1.3f, 10), {0.3f, 0.19f, 0.11f, 1}, fire, {90, yaw, 0});
    GameObject* flames = s.CreateObject("Campfire");
    flames->transform().SetPosition(fire + Vector3{0, 0.1f, 0});
    // The particle cone opens along the object's forward axis, so forward is turned to point up.
    // The second axis can't be up as well, since the two would be parallel.
    flames->transform().SetRotation(Quaternion::LookRotation(Vector3::up(), Vector3::forward()));
    auto* ps = flames->AddComponent<ParticleSystem>();
    ps->loop = true;
    // With lifetimes averaging 0.65 s, 55 a second keeps about 36 flames alive at once.
    ps->rateOverTime = 55;
    ps->shape = ParticleSystem::Shape::Cone;
    ps->angle = 14;
    ps->radius = 0.3f;
    ps->startLifetime = {0.45f, 0.85f};
    ps->startSpeed = {1.2f, 2.2f};
    ps->startSize = {0.3f, 0.5f};
    ps->startColor = {1.0f, 0.62f, 0.2f, 1};
    ps->endColor = {1.0f, 0.25f, 0.05f, 0};
    ps->endSizeMultiplier = 0.35f;
    // Additive and unlit, so overlapping flames grow brighter and the scene's lighting doesn't
    // shade them.
    ps->blend = BlendMode::Additive;
    ps->lit = false;
    auto* glow = flames->AddComponent<Light>();
    glow->color = {1.0f, 0.55f, 0.2f, 1};
    glow->range = 6;
    glow->intensity = 1.6f;
}

void BuildUi(Scene& s, SandboxDigger* digger, FlyCamera* fly) {
    Transform* canvas = &CreateCanvas(s, "Canvas")->transform();

    // Controls are at least 120 units high: 48 dp on a phone (the canvas keeps 1080 units on the
    // short side, about 2.5 units per dp at 400 dpi).
    RectTransform* panel =
        AddPanel(s, "Panel", canvas, {36, -36}, {620, 640}, "panel", {0.09f, 0.11f, 0.15f, 0.92f});
    // Anchors and pivot both go to the top left, which makes the position the gap from that screen
    // corner. It is set after them because they change what it is measured from.
    panel->SetAnchors({0, 1}, {0, 1});
    panel->SetPivot({0, 1});
    panel->SetAnchoredPosition({36, -36});
    Transform* p = &panel->transform();
    // Positions inside the panel count from its centre, so y runs from 320 at the top to -320 at
    // the bottom. The title covers 238 to 298.
    AddLabel(s, "Title", p, {0, 268}, {560, 60}, "<b>Loam sandbox</b>", 44, TextAnchor::MiddleLeft);
    AddLabel(s, "Help", p, {0, 170}, {560, 126},
             "Fly with the joystick or WASD / arrows, Q and E for down and up. Drag the empty screen to look "
             "around. Tap or click the ground to dig.",
             25, TextAnchor::UpperLeft, {0.78f, 0.82f, 0.88f, 1});

    // The button spans x from -280 to 20, so its left edge lines up with that of the 560 wide
    // labels.
    RectTransform* mode =
        AddPanel(s, "ModeButton", p, {-130, 22}, {300, 120}, "button", {0.24f, 0.52f, 0.95f, 1});
    auto* button = mode->gameObject().AddComponent<Button>();
    Text* modeLabel = AddLabel(s, "ModeLabel", &mode->transform(), {0, 0}, {300, 120}, "Mode: Dig", 34,
                               TextAnchor::MiddleCenter);

    // Starts empty; SandboxPanel writes the text from the slider's value when it starts.
    Text* brushLabel = AddLabel(s, "BrushLabel", p, {0, -84}, {560, 40}, "", 26, TextAnchor::MiddleLeft,
                                {0.9f, 0.9f, 0.92f, 1});
    // The slider's touch area is 120 high; its track is a thin bar along the middle of it.
    RectTransform* area = AddPanel(s, "BrushSlider", p, {0, -170}, {540, 120}, "", {0, 0, 0, 0});
    RectTransform* track =
        AddPanel(s, "BrushTrack", &area->transform(), {0, 0}, {540, 18}, "panel", {0.28f, 0.3f, 0.36f, 1});
    // The track, the fill and the handle all ignore touches, so a press anywhere in the tall area
    // reaches the object that holds the Slider.
    track->GetComponent<Image>()->raycastTarget = false;
    RectTransform* fill =
        AddPanel(s, "BrushFill", &track->transform(), {0, 0}, {0, 0}, "panel", {0.96f, 0.74f, 0.2f, 1});
    // Stretched over the track with no extra size, so the fill's extent comes from its anchors
    // alone.
    fill->SetAnchors({0, 0}, {1, 1});
    fill->SetSizeDelta({0, 0});
    fill->GetComponent<Image>()->raycastTarget = false;
    RectTransform* handle =
        AddPanel(s, "BrushHandle", &area->transform(), {0, 0}, {64, 64}, "circle", Color::white());
    handle->GetComponent<Image>()->raycastTarget = false;
    auto* slider = area->gameObject().AddComponent<Slider>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    // The slider's value is the brush radius in metres. The rects and limits are set before the
    // value, which at 2.5 lies (2.5 - 1) / (5 - 1) = 0.375 of the way along. SandboxPanel passes
    // it to the digger at start.
    slider->minValue = 1;
    slider->maxValue = 5;
    slider->SetValue(2.5f);

    Text* status = AddLabel(s, "Status", p, {0, -276}, {560, 40}, "", 22, TextAnchor::MiddleLeft,
                            {0.62f, 0.68f, 0.76f, 1});

    RectTransform* ring =
        AddPanel(s, "Joystick", canvas, {230, 230}, {300, 300}, "joystick_ring", {1, 1, 1, 0.85f});
    // Anchored to the bottom-left corner. The ring's centre is 230 in and its half width is 150,
    // which leaves 80 units to each edge.
    ring->SetAnchors({0, 0}, {0, 0});
    ring->SetAnchoredPosition({230, 230});
    RectTransform* knob = AddPanel(s, "JoystickKnob", &ring->transform(), {0, 0}, {124, 124}, "joystick_knob",
                                   {1, 1, 1, 0.95f});
    auto* joystick = ring->gameObject().AddComponent<Joystick>();
    joystick->background = ring;
    joystick->handle = knob;
    fly->joystick = joystick;

    // All the links have to be filled in before the component's OnStart, which subscribes only to
    // widgets it finds set.
    auto* controls = panel->gameObject().AddComponent<SandboxPanel>();
    controls->digger = digger;
    controls->modeButton = button;
    controls->modeLabel = modeLabel;
    controls->brushSlider = slider;
    controls->brushLabel = brushLabel;
    controls->status = status;
}

}  // namespace

void BuildSandboxScene(Engine& engine) {
    Scene& s = engine.scene();
    // Light fades a few metres under the ground, fog hides the world's edge.
    SetAtmosphere({.surfaceHeight = kGroundHeight - 3, .darkeningDepth = 14, .fogStart = 30, .fogEnd = 105});

    // Past the fog's end nothing shows: the eye sees 140 m.
    FlyCamera* fly = AddFlyingEye(s, {kCentre.x, kCameraHeight, 40}, {12, 0, 0}, 140);
    AddSun(s);

    terrain::VoxelTerrain* ground = BuildTerrain(s);
    ground->gameObject().AddComponent<SaveOnPause>()->terrain = ground;
    BuildProps(s);

    GameObject* input = s.CreateObject("WorldInput");
    auto* touches = input->AddComponent<WorldTouches>();
    // The camera and the digger share one touch source, so dragging to look and tapping to dig are
    // read from the same input.
    fly->touches = touches;
    auto* digger = input->AddComponent<SandboxDigger>();
    digger->terrain = ground;
    digger->touches = touches;
    // The digger looks for an AudioSource on its own object when it plays the dig sound; without
    // this one the digs would be silent.
    input->AddComponent<AudioSource>();

    // Comes last of the building steps because it links the panel to the digger and the joystick
    // to the camera.
    BuildUi(s, digger, fly);
    Log::Info("Sandbox scene built with {0} objects", s.objectCount());
}

}  // namespace loam::content
