#include "content/ShovelView.h"

#include <memory>
#include <vector>

#include "content/DirtEffects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace loam::content {

using game::ShovelControllerScript;

namespace {

// The shovel's poses in the camera's frame (metres; +Z ahead, +X right, +Y up), each given by where
// the top grip is, which way the shaft runs from it to the blade, and how far the blade is rolled
// about the shaft. The blade's face looks back at the camera. The model is drawn at kScale of its
// size (a view model stays close to the eye); its shaft runs along its +Z, from the grip at
// z = -0.49 to the blade.
constexpr float kScale = 0.52f;
// The whole view model (poses included) is drawn at this scale about the eye.
constexpr float kViewScale = 0.34f;
struct ShovelPose {
    Vector3 grip, shaft;
    float roll = 0;  // degrees about the shaft
    Vector3 Position() const { return grip + shaft.normalized() * (0.49f * kScale); }
    Quaternion Rotation() const {
        return Quaternion::LookRotation(shaft, Vector3::back()) * Quaternion::Euler(0, 0, roll);
    }
};
// At rest the shovel stands in the lower right, blade down, the grip above the view's right edge.
constexpr ShovelPose kRest{{0.4f, 0.12f, 0.74f}, {-0.2f, -0.88f, 0.3f}};
// The thrust drives the blade forward and down, into the ground.
constexpr ShovelPose kThrust{{0.3f, -0.06f, 0.92f}, {-0.15f, -0.8f, 0.5f}};
// The throw swings the loaded blade up to the left and tips it over.
constexpr ShovelPose kThrow{{0.28f, 0.06f, 0.76f}, {-0.6f, -0.5f, 0.3f}, -60};

struct Materials {
    std::shared_ptr<Material> wood = Material::Make({0.5f, 0.32f, 0.17f, 1});
    std::shared_ptr<Material> grip = Material::Make({0.13f, 0.13f, 0.14f, 1});
    std::shared_ptr<Material> steel = Material::Make({0.6f, 0.62f, 0.66f, 1});
    std::shared_ptr<Material> glove = Material::Make({0.86f, 0.55f, 0.16f, 1});
};

GameObject* Part(Scene& s, const char* name, Transform& parent, std::shared_ptr<Mesh> mesh,
                 std::shared_ptr<Material> material, Vector3 at, Quaternion rotation = Quaternion::identity(),
                 Vector3 scale = Vector3::one()) {
    GameObject* go = s.CreateObject(name, &parent);
    go->transform().SetLocalPosition(at);
    go->transform().SetLocalRotation(rotation);
    go->transform().SetLocalScale(scale);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->materials = {std::move(material)};
    return go;
}

// The shovel with both hands on it, in the model's frame.
void BuildShovel(Scene& s, Transform& model, const Materials& m) {
    const Quaternion alongZ = Quaternion::Euler(90, 0, 0);
    Part(s, "ShovelShaft", model, MeshBuilder::Cylinder(0.026f, 0.95f, 14), m.wood, {0, 0, 0.0f}, alongZ);
    Part(s, "ShovelGrip", model, MeshBuilder::Cylinder(0.03f, 0.17f, 12), m.grip, {0, 0, -0.49f},
         Quaternion::Euler(0, 0, 90));
    Part(s, "ShovelSocket", model, MeshBuilder::Cylinder(0.036f, 0.12f, 14), m.steel, {0, 0, 0.51f}, alongZ);
    Part(s, "ShovelBlade", model, MeshBuilder::Box({0.22f, 0.012f, 0.25f}), m.steel, {0, 0, 0.68f});
    Part(s, "ShovelTip", model, MeshBuilder::Cone(0.11f, 0.1f, 24), m.steel, {0, 0, 0.8f}, alongZ,
         {1, 1, 0.11f});

    // Gloved fists round the grip and the shaft.
    Part(s, "RightGlove", model, MeshBuilder::Capsule(0.062f, 0.2f, 14, 5), m.glove, {0, 0.0f, -0.47f},
         Quaternion::Euler(0, 0, 90), {1, 1, 1.15f});
    Part(s, "LeftGlove", model, MeshBuilder::Capsule(0.06f, 0.18f, 14, 5), m.glove, {0, 0.0f, 0.2f},
         Quaternion::Euler(0, 0, 90), {1, 1, 1.15f});
}

Transform* Pose(Scene& s, const char* name, Transform& parent, const ShovelPose& pose) {
    GameObject* go = s.CreateObject(name, &parent);
    go->transform().SetLocalPosition(pose.Position());
    go->transform().SetLocalRotation(pose.Rotation());
    return &go->transform();
}

ParticleSystem* CrumbTrail(Scene& s, Transform& model) {
    GameObject* go = s.CreateObject("DirtTrail", &model);
    go->transform().SetLocalPosition({0, 0.03f, 0.68f});
    go->transform().SetLocalRotation(Quaternion::LookRotation(Vector3::up(), Vector3::forward()));
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = true;
    ps->rateOverTime = 30;
    ps->shape = ParticleSystem::Shape::Sphere;
    ps->radius = 0.08f * kViewScale;
    ps->startSpeed = {0.05f * kViewScale, 0.3f * kViewScale};
    ps->startLifetime = {0.3f, 0.6f};
    ps->startSize = {0.015f * kViewScale, 0.04f * kViewScale};
    ps->startColor = {0.42f, 0.3f, 0.19f, 1};
    ps->gravity = 0.8f;
    ps->seed = 0x7DA1;  // its own: building the player draws nothing from the game's random numbers
    return ps;
}

}  // namespace

ShovelControllerScript* BuildShovelView(Scene& s, Transform& camera) {
    const Materials m;
    // Scaled down about the eye: the picture is the same, but the whole view model stays within the
    // body's capsule, so that it never sinks into a wall or the floor the player stands against.
    GameObject* hands = s.CreateObject("Hands", &camera);
    hands->transform().SetLocalScale({kViewScale, kViewScale, kViewScale});

    GameObject* model = s.CreateObject("ShovelModel", &hands->transform());
    model->transform().SetLocalScale({kScale, kScale, kScale});
    model->transform().SetLocalPosition(kRest.Position());
    model->transform().SetLocalRotation(kRest.Rotation());
    BuildShovel(s, model->transform(), m);

    // The lump of dirt, hidden until the blade comes up out of the ground. Its material is chosen
    // per terrain texture index (soil, gold, coal, metal) at every dig.
    std::vector<std::shared_ptr<Material>> dirtMats = {
        Material::Make({0.42f, 0.29f, 0.18f, 1}), Material::Make({0.56f, 0.42f, 0.2f, 1}),
        Material::Make({0.17f, 0.16f, 0.16f, 1}), Material::Make({0.45f, 0.44f, 0.46f, 1})};
    GameObject* dirt = Part(s, "DirtOnShovel", model->transform(), MeshBuilder::Sphere(0.11f, 16, 10),
                            dirtMats[0], {0, 0.035f, 0.67f}, Quaternion::identity(), {1, 0.42f, 1.05f});
    dirt->SetActive(false);

    GameObject* poses = s.CreateObject("ShovelPoses", &hands->transform());
    Transform* thrust = Pose(s, "ShovelPoseThrust", poses->transform(), kThrust);
    Transform* lift = Pose(s, "ShovelPoseThrow", poses->transform(), kThrow);
    Transform* rest = Pose(s, "ShovelPoseRest", poses->transform(), kRest);
    GameObject* drop = s.CreateObject("DirtDropPoint", &camera);
    drop->transform().SetLocalPosition({-0.55f, -0.15f, 1.1f});

    auto* swing = hands->AddComponent<ShovelControllerScript>();
    swing->targetPoints = {thrust, lift, rest};
    swing->moveTime = {0.14f, 0.2f, 0.22f};
    swing->shovelModel = &model->transform();
    swing->dirtOnShovel = dirt;
    swing->dirtOnShovelMats = std::move(dirtMats);
    swing->dirtOnShovelMeshRenderer = dirt->GetComponent<MeshRenderer>();
    swing->dirtPoofTrail = CrumbTrail(s, model->transform());
    swing->dirtDropEffect = ShovelDirtDrop();
    swing->dirtDropEffectTransform = &drop->transform();
    return swing;
}

}  // namespace loam::content
