#include "content/OreProcessorBuilder.h"

#include "content/MeshAssembly.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/GrizzlyScreenBladesRotation.h"
#include "game/world/GrizzlyScreenScript.h"
#include "game/world/MarkerBob.h"

namespace loam::content {

using namespace loam::game;

namespace {

constexpr Color kSteel{0.42f, 0.45f, 0.5f, 1};
constexpr Color kDarkSteel{0.22f, 0.24f, 0.27f, 1};
constexpr Color kPaint{0.2f, 0.45f, 0.72f, 1};
constexpr Color kYellow{0.98f, 0.78f, 0.12f, 1};
constexpr Color kBlack{0.08f, 0.08f, 0.09f, 1};
// The hopper: 4 m square at the rim (wider than the bucket), walls leaning in to a 2.6 m throat
// 1.3 m lower.
constexpr float kRim = kHopperRimHeight;
constexpr float kHalfTop = 2.0f;

std::shared_ptr<Material> VertexPaint() {
    static std::weak_ptr<Material> shared;
    if (auto m = shared.lock()) return m;
    auto m = Material::Make(Color::white());
    m->name = "ProcessorPaint";
    m->doubleSided = true;  // the hopper's walls are seen from inside and out
    shared = m;
    return m;
}

std::shared_ptr<Mesh> FrameMesh() {
    MeshAssembly m;
    // Legs and the base frame.
    for (float x : {-1.5f, 1.5f})
        for (float z : {-1.5f, 1.5f})
            m.Box({0.2f, kRim - 0.9f, 0.2f}, {x, (kRim - 0.9f) / 2, z}, kPaint);
    for (float z : {-1.5f, 1.5f})
        m.Box({3.2f, 0.16f, 0.16f}, {0, 0.5f, z}, kDarkSteel);
    // The hopper's four walls, leaning in.
    const float h = 1.3f, lean = 28;
    m.Box({4.0f, h, 0.08f}, {0, kRim - h / 2, kHalfTop - 0.33f}, kSteel, {lean, 0, 0});
    m.Box({4.0f, h, 0.08f}, {0, kRim - h / 2, -kHalfTop + 0.33f}, kSteel, {-lean, 0, 0});
    m.Box({0.08f, h, 4.0f}, {kHalfTop - 0.33f, kRim - h / 2, 0}, kSteel, {0, 0, -lean});
    m.Box({0.08f, h, 4.0f}, {-kHalfTop + 0.33f, kRim - h / 2, 0}, kSteel, {0, 0, lean});
    // The rim, painted like a warning band.
    for (int i = 0; i < 8; ++i) {
        const float x = -1.75f + 0.5f * static_cast<float>(i);
        const Color c = i % 2 ? kBlack : kYellow;
        m.Box({0.5f, 0.14f, 0.14f}, {x, kRim + 0.05f, kHalfTop}, c);
        m.Box({0.5f, 0.14f, 0.14f}, {x, kRim + 0.05f, -kHalfTop}, c);
        m.Box({0.14f, 0.14f, 0.5f}, {kHalfTop, kRim + 0.05f, x}, c);
        m.Box({0.14f, 0.14f, 0.5f}, {-kHalfTop, kRim + 0.05f, x}, c);
    }
    // The screen box under the throat and the chute out to the side.
    m.Box({1.6f, 0.7f, 1.6f}, {0, kRim - h - 0.3f, 0}, kDarkSteel);
    m.Box({1.0f, 0.08f, 2.4f}, {2.4f, 0.9f, 0}, kSteel, {0, 0, -30});
    m.Box({0.08f, 0.35f, 2.4f}, {2.4f, 1.05f, 0.0f}, kPaint, {0, 0, -30});
    // The sign on a post beside it: yellow and black stripes.
    m.Box({0.12f, 3.2f, 0.12f}, {2.7f, 1.6f, 2.4f}, kDarkSteel);
    m.Box({1.3f, 0.7f, 0.06f}, {2.7f, 3.0f, 2.44f}, kYellow);
    for (int i = 0; i < 4; ++i)
        m.Box({0.14f, 0.8f, 0.07f}, {2.25f + 0.3f * static_cast<float>(i), 3.0f, 2.48f}, kBlack, {0, 0, 35});
    return m.Build("OreProcessor");
}

std::shared_ptr<Mesh> BladeMesh() {
    MeshAssembly m;
    m.CylinderX(0.09f, 1.5f, {}, kDarkSteel);
    for (int i = 0; i < 4; ++i) {
        const float a = 45.0f * static_cast<float>(i);
        m.Box({1.3f, 0.5f, 0.05f}, {}, kSteel, {a, 0, 0});
    }
    return m.Build("ProcessorBlade");
}

GameObject* Drawn(Scene& s, const char* name, Transform* parent, Vector3 local, std::shared_ptr<Mesh> mesh,
                  std::shared_ptr<Material> material) {
    GameObject* go = s.CreateObject(name, parent);
    go->transform().SetLocalPosition(local);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->materials = {std::move(material)};
    return go;
}

void Wall(Scene& s, Transform* parent, const char* name, Vector3 centre, Vector3 size, Vector3 euler = {}) {
    GameObject* go = s.CreateObject(name, parent);
    go->transform().SetLocalPosition(centre);
    go->transform().SetLocalRotation(Quaternion::Euler(euler));
    go->AddComponent<BoxCollider>()->SetSize(size);
}

// A down-pointing arrow that bobs above a place.
GameObject* Arrow(Scene& s, const char* name, Transform* parent, Vector3 local, Color colour) {
    MeshAssembly m;
    m.Add(*MeshBuilder::Cone(0.45f, 0.8f, 20), colour, {0, -0.4f, 0}, Quaternion::Euler(180, 0, 0));
    m.Add(*MeshBuilder::Cylinder(0.16f, 1.0f, 16), colour, {0, 0.5f, 0});
    auto mat = Material::Make(Color::white(), ShaderKind::Unlit);
    GameObject* go = Drawn(s, name, parent, local, m.Build(name), mat);
    go->AddComponent<MarkerBob>();
    return go;
}

}  // namespace

OreProcessor BuildOreProcessor(Scene& s, Vector3 ground, float yawDeg, const SoilLook& look) {
    OreProcessor out;
    GameObject* root = s.CreateObject("OreProcessor");
    root->transform().SetPosition(ground);
    root->transform().SetRotation(Quaternion::Euler(0, yawDeg, 0));
    Transform* t = &root->transform();
    Drawn(s, "ProcessorFrame", t, {}, FrameMesh(), VertexPaint());
    // Colliders: the legs' block under the hopper, the hopper's walls and the chute; pieces that
    // miss the hopper bounce off and pour onto the ground.
    Wall(s, t, "ProcessorBase", {0, (kRim - 1.3f) / 2, 0}, {3.2f, kRim - 1.3f, 3.2f});
    Wall(s, t, "HopperWallN", {0, kRim - 0.65f, kHalfTop - 0.33f}, {4.0f, 1.3f, 0.1f}, {28, 0, 0});
    Wall(s, t, "HopperWallS", {0, kRim - 0.65f, -kHalfTop + 0.33f}, {4.0f, 1.3f, 0.1f}, {-28, 0, 0});
    Wall(s, t, "HopperWallE", {kHalfTop - 0.33f, kRim - 0.65f, 0}, {0.1f, 1.3f, 4.0f}, {0, 0, -28});
    Wall(s, t, "HopperWallW", {-kHalfTop + 0.33f, kRim - 0.65f, 0}, {0.1f, 1.3f, 4.0f}, {0, 0, 28});

    auto* blades = root->AddComponent<GrizzlyScreenBladesRotation>();
    blades->rotationSpeed = 5;
    blades->leftBlade =
        &Drawn(s, "BladeLeft", t, {-0.35f, kRim - 1.2f, 0}, BladeMesh(), VertexPaint())->transform();
    blades->rightBlade =
        &Drawn(s, "BladeRight", t, {0.35f, kRim - 1.2f, 0}, BladeMesh(), VertexPaint())->transform();
    // The blades turn about their local z: lay them along z.
    blades->leftBlade->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    blades->rightBlade->SetLocalRotation(Quaternion::Euler(0, 90, 0));

    out.screen = root->AddComponent<GrizzlyScreenScript>();
    out.screen->boxSize = {3.4f, 1.0f, 3.4f};
    out.screen->boxPosition = {0, kRim - 0.7f, 0};  // below the rim: pieces are seen falling in
    out.screen->layerMask = LayerMask::FromLayer(LayerMask::kSoilPiece);
    out.screen->checkInterval = 0.1f;

    out.arrow = Arrow(s, "ProcessorArrow", t, {0, kRim + 2.6f, 0}, {1.0f, 0.55f, 0.1f, 1});
    out.arrow->SetActive(false);
    // A turning yellow diamond that marks the processor from afar.
    out.sprite = Drawn(s, "ProcessorSprite", t, {0, kRim + 2.2f, 0}, MeshBuilder::Sphere(0.4f, 4, 2),
                       Material::Make(kYellow, ShaderKind::Unlit));
    out.sprite->transform().SetLocalScale({1, 1.5f, 1});
    out.sprite->AddComponent<MarkerBob>();
    out.screen->audioSource = look.sounds;
    out.screen->receivedClip = look.processor;
    return out;
}

}  // namespace loam::content
