// The whole game's costs in the real main scene, started as the executable starts it (headless):
// cold start to the first interactive frame (a new world, and a persisted, much-dug one), and the
// main thread's CPU per frame while the loader digs with its bucket and 100 soil pieces fly.
// Goals: start ≤ 1 s (much-dug ≤ 1.5 s); the loader's digging frame ≤ 1.25 ms of main-thread CPU;
// walking and digging with the shovel ≤ 0.75 ms.
// The draw list of the main scene is measured in bench_sandbox.cpp.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/terrain/VoxelConstants.h"
#include "engine/terrain/VoxelTerrain.h"
#include "game/loader/BucketSoilSpawnerManager.h"
#include "game/loader/BucketTerrainDiggerScript.h"
#include "game/loader/DirtFilnessManagerScript.h"
#include "game/loader/LoaderSeat.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerShovelBatteryScript.h"
#include "game/player/ShovelTerrainDiggerScript.h"

namespace loam {
namespace {

std::filesystem::path BenchDir(const char* tag) {
    return std::filesystem::temp_directory_path() / (std::string("loam-bench-game-") + tag);
}

app::LaunchOptions MainOptions(const std::filesystem::path& dataDir, int frames) {
    app::LaunchOptions o;
    o.headless = true;
    o.scene = "main";
    o.seed = 1;
    o.frames = frames;
    o.width = 640;
    o.height = 360;
    o.dataDir = dataDir.string();
    return o;
}

// Start() and the first frame: the scene is built, the persisted state restored, and the game
// takes input from here on.
void ColdStart(benchmark::State& state, const std::filesystem::path& dataDir, bool freshEachTime) {
    for (auto _ : state) {
        if (freshEachTime) {
            state.PauseTiming();
            std::filesystem::remove_all(dataDir);
            state.ResumeTiming();
        }
        auto session = std::make_unique<app::GameSession>();
        if (session->Start(MainOptions(dataDir, 1)) != 0)
            return state.SkipWithError("the main scene did not start");
        session->Frame();
        state.PauseTiming();
        Log::SetConsole(false);
        session.reset();  // shut down outside the timing
        state.ResumeTiming();
    }
}

void BM_ColdStartMainSceneNewWorld(benchmark::State& state) {
    ColdStart(state, BenchDir("new"), true);
}
BENCHMARK(BM_ColdStartMainSceneNewWorld)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// A world dug by script: 400 sphere digs of 1.5 m over the home area and around it, each persisted
// as the game persists its digs. Returns the number of chunk files.
size_t MakeMuchDugWorld(const std::filesystem::path& dataDir) {
    std::filesystem::remove_all(dataDir);
    app::GameSession session;
    if (session.Start(MainOptions(dataDir, 1)) != 0) return 0;
    Log::SetConsole(false);
    session.Frame();
    auto* terrain = session.engine().scene().FindFirst<terrain::VoxelTerrain>();
    if (!terrain) return 0;
    const float extent = static_cast<float>(terrain->world().Size().x) * terrain::kChunkWorldSize;
    for (int i = 0; i < 400; ++i) {
        const float a = static_cast<float>(i) * 0.61f, r = 6 + static_cast<float>(i % 40) * 1.1f;
        const Vector3 at{extent / 2 + r * std::cos(a), 63.5f - static_cast<float>(i % 7),
                         extent / 2 + r * std::sin(a)};
        terrain->Modify(at, terrain::BrushType::Sphere, terrain::ActionType::Dig, 0, 1, 1.5f);
        terrain->PersistAll();
    }
    terrain->FlushPersistedToDisk();
    size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(terrain->PersistFolder()))
        files += e.path().extension() == ".bin";
    return files;
}

void BM_ColdStartMainSceneMuchDugWorld(benchmark::State& state) {
    const auto dir = BenchDir("dug");
    const size_t files = MakeMuchDugWorld(dir);
    if (files == 0) return state.SkipWithError("the dug world was not made");
    state.counters["chunk_files"] = static_cast<double>(files);
    ColdStart(state, dir, false);
}
BENCHMARK(BM_ColdStartMainSceneMuchDugWorld)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The loader's bucket digs in every frame (its dig and persist in the frame, as every 0.1 s of
// play) while 100 pieces fall from 20 m (put back up, out of the timing, before each frame).
// The CPU column is the main thread's.
void BM_MainSceneFrameLoaderDigsWith100PiecesInFlight(benchmark::State& state) {
    const auto dir = BenchDir("loader");
    std::filesystem::remove_all(dir);
    app::GameSession session;
    if (session.Start(MainOptions(dir, 30)) != 0) return state.SkipWithError("the main scene did not start");
    Log::SetConsole(false);
    session.Run();
    Scene& scene = session.engine().scene();
    auto* digger = scene.FindFirst<game::BucketTerrainDiggerScript>();
    auto* fill = scene.FindFirst<game::DirtFilnessManagerScript>();
    auto* unloader = scene.FindFirst<game::BucketSoilSpawnerManager>();
    if (!digger || !fill || !unloader) return state.SkipWithError("no loader in the main scene");
    fill->MaxCapacity = 100;
    fill->AddVolumeToTheBucket(100);
    std::vector<GameObject*> pieces;
    for (int i = 0; i < 100; ++i)
        pieces.push_back(unloader->SpawnPiece());
    const Vector3 above = unloader->transform().position() + Vector3{0, 20, 0};
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (frame++ % 60 == 0)
            for (size_t i = 0; i < pieces.size(); ++i) {
                pieces[i]->transform().SetPosition(
                    above + Vector3{static_cast<float>(i % 10) * 0.7f, 0, static_cast<float>(i / 10) * 0.7f});
                pieces[i]->GetComponent<Rigidbody>()->SetVelocity({0, -3, 0});
            }
        state.ResumeTiming();
        digger->DiggerWork();
        session.engine().Step(1);
    }
    session.engine().Step(2);
}
BENCHMARK(BM_MainSceneFrameLoaderDigsWith100PiecesInFlight)->Unit(benchmark::kMicrosecond);

// The main scene with the player out of the loader, on foot at home, looking down at the ground
// a few metres ahead.
struct OnFoot {
    app::GameSession session;
    game::ShovelTerrainDiggerScript* shovel = nullptr;
    game::PlayerShovelBatteryScript* battery = nullptr;
    bool ok = false;
    explicit OnFoot(const char* tag) {
        const auto dir = BenchDir(tag);
        std::filesystem::remove_all(dir);
        if (session.Start(MainOptions(dir, 30)) != 0) return;
        Log::SetConsole(false);
        session.Run();
        Scene& scene = session.engine().scene();
        auto* seat = scene.FindFirst<game::LoaderSeat>();
        auto* player = scene.FindFirst<game::PlayerController>(true);
        shovel = scene.FindFirst<game::ShovelTerrainDiggerScript>(true);
        battery = scene.FindFirst<game::PlayerShovelBatteryScript>();
        if (!seat || !player || !shovel || !battery) return;
        seat->Leave();
        session.engine().Step(30);
        player->StandAt(0, 35);
        ok = true;
    }
    void Step(int frames) { session.engine().Step(frames); }
};

// Walking (the keyboard's W, then S, turn about every 4 s so the player stays at home) while the
// shovel digs the ground ahead every 0.5 s as it does while its control is held; the battery is
// refilled out of the timing. The CPU column is the main thread's.
void BM_MainSceneFrameWalkingAndDiggingWithTheShovel(benchmark::State& state) {
    OnFoot f("shovel");
    if (!f.ok) return state.SkipWithError("no player on foot in the main scene");
    f.shovel->StartDigging();
    const int digsBefore = f.shovel->digs();
    int frame = 0;
    bool forward = true;
    Input::Key(KeyCode::W, true);
    for (auto _ : state) {
        if (++frame % 30 == 0) {
            state.PauseTiming();
            if (frame % 240 == 0) {
                Input::Key(forward ? KeyCode::W : KeyCode::S, false);
                forward = !forward;
                Input::Key(forward ? KeyCode::W : KeyCode::S, true);
            }
            f.battery->FullEnergy();
            state.ResumeTiming();
        }
        f.Step(1);
    }
    Input::Key(forward ? KeyCode::W : KeyCode::S, false);
    state.counters["shovel_digs"] = static_cast<double>(f.shovel->digs() - digsBefore);
    state.counters["frames"] = frame;
}
BENCHMARK(BM_MainSceneFrameWalkingAndDiggingWithTheShovel)->Unit(benchmark::kMicrosecond);

// A frame in which the shovel digs: the buffered edit, its persist, the dig's effects. Digs every
// frame (no pause between digs), every other one pouring the ground back.
void BM_MainSceneFrameWithAShovelDig(benchmark::State& state) {
    OnFoot f("shovel-dig");
    if (!f.ok) return state.SkipWithError("no player on foot in the main scene");
    f.shovel->timeBetweenDigs = 0;
    const int digsBefore = f.shovel->digs();
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.battery->FullEnergy();  // a preference write, not part of the dig
        state.ResumeTiming();
        // Dig and pour back by turns, so the crater stays within the shovel's reach.
        f.shovel->action = frame++ % 2 == 0 ? terrain::ActionType::Dig : terrain::ActionType::Add;
        f.shovel->Dig();
        f.Step(1);
    }
    f.Step(2);
    state.counters["shovel_digs"] = static_cast<double>(f.shovel->digs() - digsBefore);
}
BENCHMARK(BM_MainSceneFrameWithAShovelDig)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace loam
