// The world's per-frame treasure work with 300 treasures: the dug-out tests of the treasures near
// the player (through the buried-objects grid) and one targeting ray through the screen centre
// resolved to its interaction object, as the player walks across the home area.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/terrain/DefaultTerrainGenerator.h"
#include "engine/terrain/VoxelTerrain.h"
#include "game/player/PlayerInventoryScript.h"
#include "game/world/BuriedObjectsGrid.h"
#include "game/world/DiggableObject.h"
#include "game/world/HiddenTreasuresManager.h"
#include "game/world/TreasureIdentifier.h"
#include "game/world/TreasureInteractionObject.h"
#include "game/world/TreasureScript.h"

namespace loam {
namespace {

using namespace loam::game;

constexpr float kGround = 40;

struct TreasureField {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "loam_bench_treasures";
    std::unique_ptr<Engine> engine;
    GameObject* player = nullptr;
    BuriedObjectsGrid* grid = nullptr;
    size_t nearCount = 0;

    TreasureField() {
        std::filesystem::remove_all(dir);
        EngineConfig config;
        config.dataDir = dir;
        config.logToConsole = false;
        config.logToFile = false;
        config.seed = 3;
        engine = std::make_unique<Engine>(config);
        Scene& scene = engine->scene();
        terrain::DefaultTerrainSettings settings;
        settings.worldChunks = {8, 4, 8};  // 128 m × 64 m × 128 m
        settings.groundHeight = kGround;
        auto* terrain = scene.CreateObject("Terrain")->AddComponent<terrain::VoxelTerrain>();
        terrain->worldChunks = settings.worldChunks;
        terrain->generator = std::make_shared<terrain::DefaultTerrainGenerator>(settings);
        terrain->workerThreads = 0;
        auto* hidden = scene.CreateObject("HiddenTreasures")->AddComponent<HiddenTreasuresManager>();
        player = scene.CreateObject("Player");
        player->transform().SetPosition({64, kGround + 1.7f, 64});
        // 60 near the surface around home (within 20 m), 240 spread over the world and deeper.
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> unit(0, 1);
        for (int i = 0; i < 300; ++i) {
            Vector3 at;
            if (i < 60) {
                const float a = unit(rng) * 6.2832f, r = 20 * std::sqrt(unit(rng));
                at = {64 + r * std::cos(a), kGround - 1 - 2 * unit(rng), 64 + r * std::sin(a)};
            } else {
                at = {4 + 120 * unit(rng), 8 + (kGround - 12) * unit(rng), 4 + 120 * unit(rng)};
            }
            GameObject* go = scene.CreateObject("treasure-" + std::to_string(i), &hidden->transform());
            go->transform().SetPosition(at);
            go->layer = LayerMask::kTreasure;
            go->AddComponent<TreasureIdentifier>()->uniqueID = "t" + std::to_string(i);
            go->AddComponent<TreasureScript>()->treasureType = ItemType::Gold;
            go->AddComponent<SphereCollider>()->SetRadius(0.2f);
            go->AddComponent<DiggableObject>()->terrain = terrain;
            go->AddComponent<TreasureInteractionObject>();
        }
        scene.Begin();
        engine->Step(2);
        grid = BuriedObjectsGrid::Instance();
        grid->player = &player->transform();
    }
    ~TreasureField() {
        engine.reset();
        std::filesystem::remove_all(dir);
    }
};

// One frame's treasure work at a point of a walk around home.
void BM_TreasureFrameWork(benchmark::State& state) {
    TreasureField field;
    const LayerMask aimMask = LayerMask::GetMask({"terrain", "Treasure", "Interactable"});
    std::unordered_map<const Collider*, InteractionObjectBase*> cache;
    std::vector<DiggableObject*> near;
    int frame = 0;
    size_t hits = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(frame++ % 600) / 600.0f * 6.2832f;
        const Vector3 at{64 + 12 * std::cos(t), kGround + 1.7f, 64 + 12 * std::sin(t)};
        field.player->transform().SetPosition(at);
        field.grid->Update();
        // Targeting: the ray from the eye, looking ahead and down, resolved through a cache.
        RaycastHit hit;
        const Vector3 ahead{-std::sin(t), -0.6f, std::cos(t)};
        if (Physics::Raycast(Ray(at, ahead), hit, 10, aimMask)) {
            auto it = cache.find(hit.collider);
            if (it == cache.end())
                it = cache
                         .emplace(hit.collider,
                                  hit.collider->gameObject().GetComponent<InteractionObjectBase>())
                         .first;
            if (it->second) hits += it->second->IsBuried() ? 0 : 1;
        }
        benchmark::DoNotOptimize(hits);
    }
    field.grid->CollectNear(field.player->transform().position(), DiggableObject::kCheckDistance, near);
    state.counters["treasures"] = 300;
    state.counters["in_grid"] = static_cast<double>(field.grid->count());
    state.counters["tested_per_frame"] = static_cast<double>(near.size());
}
BENCHMARK(BM_TreasureFrameWork)->Unit(benchmark::kMicrosecond);

// One pick-up on the main thread: the room test, the collected record and the bag written as one
// action (journal record, both files, the record removed), the window's refresh event. The
// background syncs are not counted.
void BM_PickUpOnTheMainThread(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "loam_bench_pickup";
    std::filesystem::remove_all(dir);
    EngineConfig config;
    config.dataDir = dir;
    config.logToConsole = false;
    config.logToFile = false;
    config.seed = 3;
    auto engine = std::make_unique<Engine>(config);
    Scene& scene = engine->scene();
    auto* hidden = scene.CreateObject("HiddenTreasures")->AddComponent<HiddenTreasuresManager>();
    auto* bag = scene.CreateObject("Player")->AddComponent<PlayerInventoryScript>();
    scene.Begin();
    bag->SetUpNewMaxWeight(1 << 30);
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameObject* go = scene.Spawn(
            [&](GameObject& o) {
                o.name = "loose-" + std::to_string(i);
                o.AddComponent<TreasureIdentifier>()->uniqueID = "loose-" + std::to_string(i++);
                o.AddComponent<TreasureScript>()->treasureType = ItemType::Gold;
                o.AddComponent<TreasureInteractionObject>();
            },
            {}, Quaternion::identity(), &hidden->transform());
        auto* treasure = go->GetComponent<TreasureInteractionObject>();
        state.ResumeTiming();
        treasure->Interact();
        state.PauseTiming();
        if (i % 64 == 0) engine->Step(1);  // destroy the picked-up objects now and then
        state.ResumeTiming();
    }
    state.counters["collected_ids"] = static_cast<double>(hidden->collectedTreasures.size());
    engine.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PickUpOnTheMainThread)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace
}  // namespace loam
