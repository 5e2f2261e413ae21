// The soil road's main-thread costs in the real main scene (started as the executable starts it,
// headless): a frame, a frame with a bucket dig (buffered edit and persist, as every 0.1 s while
// digging), a frame with 100 soil pieces in flight (physics and their ground checks), and a save
// of the poured-soil markers' file with 200 markers.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "game/loader/BucketSoilSpawnerManager.h"
#include "game/loader/BucketTerrainDiggerScript.h"
#include "game/loader/DirtFilnessManagerScript.h"
#include "game/world/PlacedPouredPiecesOfSoilManager.h"

namespace loam {
namespace {

struct MainScene {
    app::GameSession session;
    bool ok = false;
    explicit MainScene(const char* tag) {
        app::LaunchOptions o;
        o.headless = true;
        o.scene = "main";
        o.seed = 1;
        o.frames = 30;
        o.width = 640;
        o.height = 360;
        o.dataDir =
            (std::filesystem::temp_directory_path() / (std::string("loam-bench-soil-") + tag)).string();
        std::filesystem::remove_all(o.dataDir);
        ok = session.Start(o) == 0;
        Log::SetConsole(false);
        if (ok) session.Run();
    }
    Engine& engine() { return session.engine(); }
    Scene& scene() { return session.engine().scene(); }
};

void BM_MainSceneFrame(benchmark::State& state) {
    MainScene m("frame");
    if (!m.ok) return state.SkipWithError("the main scene did not start");
    for (auto _ : state)
        m.engine().Step(1);
}
BENCHMARK(BM_MainSceneFrame)->Unit(benchmark::kMicrosecond);

// One frame in which the bucket digs (the dig and its persist are in the frame, as in play).
void BM_MainSceneFrameWithABucketDig(benchmark::State& state) {
    MainScene m("dig");
    if (!m.ok) return state.SkipWithError("the main scene did not start");
    auto* digger = m.scene().FindFirst<game::BucketTerrainDiggerScript>();
    for (auto _ : state) {
        digger->DiggerWork();
        m.engine().Step(1);
    }
    m.engine().Step(2);
}
BENCHMARK(BM_MainSceneFrameWithABucketDig)->Unit(benchmark::kMicrosecond);

// One frame with 100 pieces falling from 20 m (put back up, out of the timing, before each frame).
void BM_MainSceneFrameWith100PiecesInFlight(benchmark::State& state) {
    MainScene m("pieces");
    if (!m.ok) return state.SkipWithError("the main scene did not start");
    auto* fill = m.scene().FindFirst<game::DirtFilnessManagerScript>();
    auto* unloader = m.scene().FindFirst<game::BucketSoilSpawnerManager>();
    fill->MaxCapacity = 100;
    fill->AddVolumeToTheBucket(100);
    std::vector<GameObject*> pieces;
    for (int i = 0; i < 100; ++i)
        pieces.push_back(unloader->SpawnPiece());
    const Vector3 above = unloader->transform().position() + Vector3{0, 20, 0};
    for (auto _ : state) {
        state.PauseTiming();
        for (size_t i = 0; i < pieces.size(); ++i) {
            pieces[i]->transform().SetPosition(
                above + Vector3{static_cast<float>(i % 10) * 0.7f, 0, static_cast<float>(i / 10) * 0.7f});
            pieces[i]->GetComponent<Rigidbody>()->SetVelocity({0, -3, 0});
        }
        state.ResumeTiming();
        m.engine().Step(1);
    }
}
BENCHMARK(BM_MainSceneFrameWith100PiecesInFlight)->Unit(benchmark::kMicrosecond);

// The whole pouredObjData.json rewritten with 200 markers (every marker added or dug out does it).
void BM_SavePouredSoilMarkers200(benchmark::State& state) {
    MainScene m("markers");
    if (!m.ok) return state.SkipWithError("the main scene did not start");
    auto* registry = game::PlacedPouredPiecesOfSoilManager::Existing();
    std::vector<GameObject*> keep;
    for (int i = 0; i < 200; ++i) {
        GameObject* go = m.scene().CreateObject("BenchMarker");
        go->transform().SetPosition({static_cast<float>(i), 64, 3});
        registry->objsPositions()[static_cast<game::OreType>(1 + i % 5)]["bench-" + std::to_string(i)] =
            &go->transform();
    }
    for (auto _ : state)
        registry->SaveObjs();
}
BENCHMARK(BM_SavePouredSoilMarkers200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace loam
