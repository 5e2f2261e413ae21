/*
 * Builds a scene that plays itself as one coroutine. BuildToolsShowcase sets up the terrain,
 * camera, lamp registry and tools, then hands a director component the terrain, the camera's
 * transform, the home point and the ground generator. Once the director starts, Play digs a cave,
 * spawns lamps and dynamite in it and moves the camera on to the gate and the second area. Camera
 * stops and tools are placed from the same generator and home point, so the views line up with
 * what BuildTools put there.
 */
#include "content/ToolsShowcase.h"

#include "content/SceneKit.h"
#include "content/ToolsBuilder.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/terrain/DefaultTerrainGenerator.h"
#include "engine/terrain/VoxelConstants.h"
#include "engine/terrain/VoxelTerrain.h"
#include "game/world/DynamitScript.h"
#include "game/world/KalitkaInteractionObject.h"
#include "game/world/LampScript.h"
#include "game/world/PlacedLampsManager.h"

namespace loam::content {
namespace {

constexpr float kGround = 64;

// Runs the showcase's timeline on its own object.
class ToolsShowcaseDirector : public Component {
    LOAM_COMPONENT(ToolsShowcaseDirector)
public:
    Ref<terrain::VoxelTerrain> terrain;
    Ref<Transform> eye;
    Vector3 home;
    // These repeat the defaults of ToolsPlaces. BuildToolsShowcase passes just the home point to
    // BuildTools, so a change there must be made here too or the camera stops in the wrong place.
    float gateX = 30, secondArea = 55;
    // Not owned. Play reads it after BuildToolsShowcase has returned, so the generator there is
    // static.
    const terrain::DefaultTerrainGenerator* ground = nullptr;

protected:
    void OnStart() override { StartTask(Play()); }

private:
    // The height as generated: digging does not change it.
    Vector3 Surface(float x, float z) const { return {x, ground->SurfaceHeight(x, z), z}; }

    Task Play() {
        // The cave: a room 8 m under the surface, reached by nothing (dark but for what is
        // brought in), the eye at one end looking along it.
        const Vector3 room = Surface(home.x, home.z - 20) + Vector3{0, -9, 0};
        // Centres at x -3.5, -1, 1.5 and 4 from the room's middle, close enough for the four digs
        // to merge into one long room.
        for (int i = 0; i < 4; ++i)
            terrain->Modify(room + Vector3{static_cast<float>(i) * 2.5f - 3.5f, 0, 0},
                            terrain::BrushType::Sphere, terrain::ActionType::Dig, 0, 1, 3.2f);
        eye->SetPosition(room + Vector3{-5.5f, 0.6f, 0});
        eye->SetRotation(Quaternion::Euler(12, 90, 0));
        co_await Wait(2);
        // Lamps on the floor and the far wall, facing the eye.
        for (Vector3 at : {room + Vector3{-1.5f, -2.9f, 1.6f}, room + Vector3{2.5f, -2.9f, -1.8f},
                           room + Vector3{5.5f, -1.5f, 0.5f}}) {
            GameObject* lamp = gameObject().scene().Spawn(LampTemplate, at, Quaternion::identity());
            lamp->transform().LookAt(eye->position());
            lamp->GetComponent<game::LampScript>()->AddUniqueID();
        }
        co_await Wait(1.5f);
        GameObject* stick = gameObject().scene().Spawn(DynamiteTemplate, room + Vector3{0.5f, -2.95f, 0.4f},
                                                       Quaternion::identity());
        stick->transform().LookAt(eye->position());
        stick->GetComponent<game::DynamitScript>()->ActivateDynamite();
        // The waits add up (2 + 1.5 + 6.5 = 10 s), so changing one shifts every later step. This
        // one outlasts the fuse and leaves time to see the blast.
        co_await Wait(6.5f);
        const Vector3 gate = Surface(home.x + gateX, home.z);
        eye->SetPosition(gate + Vector3{-9, 2.5f, -5});
        // From 9 m west and 5 m south the gate lies at a yaw of atan(9/5), about 61 degrees.
        eye->SetRotation(Quaternion::Euler(8, 60, 0));
        co_await Wait(2);
        if (auto* k = gameObject().scene().FindFirst<game::KalitkaInteractionObject>()) k->OpenGate();
        co_await Wait(3);
        const Vector3 camp = Surface(home.x + secondArea, home.z + 6);
        eye->SetPosition(camp + Vector3{-8, 3, -7});
        eye->SetRotation(Quaternion::Euler(12, 45, 0));
    }
};

}  // namespace

void BuildToolsShowcase(Engine& engine) {
    Scene& scene = engine.scene();
    SetAtmosphere({.surfaceHeight = kGround - 3, .darkeningDepth = 20, .fogStart = 40, .fogEnd = 150});
    terrain::DefaultTerrainSettings settings;
    settings.groundHeight = kGround;
    terrain::VoxelTerrain* world = AddGeneratedTerrain(scene, settings);
    world->streamChunksPerStep = 0;  // the whole ground at once: the timeline digs into it
    world->dataFolder = "showcase-terrain";
    AddSun(scene);
    GameObject* eye = scene.CreateObject("Main Camera");
    eye->tag = "MainCamera";
    auto* cam = eye->AddComponent<Camera>();
    cam->farClipPlane = 200;
    const float centre = static_cast<float>(world->worldChunks.x) * terrain::kChunkWorldSize / 2;
    static const terrain::DefaultTerrainGenerator generator(settings);
    scene.CreateObject("Registries")->AddComponent<game::PlacedLampsManager>();
    BuildTools(scene, cam, generator, {.home = {centre, kGround, centre}});
    // Play uses these fields as soon as it runs, so all of them must be set before the scene
    // begins.
    auto* director = scene.CreateObject("ShowcaseDirector")->AddComponent<ToolsShowcaseDirector>();
    director->terrain = world;
    director->eye = &eye->transform();
    director->home = {centre, kGround, centre};
    director->ground = &generator;
    Log::Info("Tools showcase built with {0} objects", scene.objectCount());
}

}  // namespace loam::content
