// A dynamite blast of radius 4 where eight chunks meet, in the running engine with two terrain
// workers: the stick's blast frame (the buffered modify, persisting, the blast check) and the
// frames that install the rebuilt meshes and collision and write the chunk files. Reports each
// blast's worst main-thread frame beyond an empty frame (the hitch: its median and maximum) and the CPU the
// other threads spent per blast (the workers meshing and building collision, plus the storage thread writing
// the persisted chunks). stick:0 runs the same modification without the stick, to tell its cost from the
// persisting the stick asks for.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/terrain/DefaultTerrainGenerator.h"
#include "engine/terrain/VoxelConstants.h"
#include "engine/terrain/VoxelTerrain.h"
#include "game/world/DynamitScript.h"

namespace loam {
namespace {

using namespace loam::game;
using namespace loam::terrain;

double ThreadCpu() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}
double ProcessCpu() {
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

// A chunk corner whose ground surface lies closest to a horizontal chunk boundary, so that a
// blast just under the surface there reaches into all eight chunks around the corner.
Vector3 EightChunkCorner(const DefaultTerrainSettings& s) {
    DefaultTerrainGenerator g{s};
    Vector3 best;
    float bestGap = 1e9f;
    for (int cx = 1; cx < s.worldChunks.x; ++cx)
        for (int cz = 1; cz < s.worldChunks.z; ++cz) {
            float x = cx * kChunkWorldSize, z = cz * kChunkWorldSize;
            float h = g.SurfaceHeight(x, z);
            float boundary = std::round(h / kChunkWorldSize) * kChunkWorldSize;
            if (std::abs(h - boundary) < bestGap) {
                bestGap = std::abs(h - boundary);
                best = {x, boundary, z};
            }
        }
    return best;
}

void BM_DynamiteBlastInEngine(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "loam-bench-dynamite";
    std::filesystem::remove_all(dir);
    EngineConfig cfg;
    cfg.dataDir = dir;
    cfg.seed = 1;
    cfg.logToConsole = false;
    cfg.logToFile = false;
    std::vector<double> worstFrames;  // per blast, its worst main-thread frame beyond an empty one
    double others = 0, emptyFrame = 0;
    int blasts = 0;
    {
        Engine engine(cfg);
        auto* t = engine.scene().CreateObject("Terrain")->AddComponent<VoxelTerrain>();
        t->workerThreads = 2;
        engine.scene().Begin();
        const Vector3 at = EightChunkCorner(DefaultTerrainSettings{});
        engine.Step(2);
        // The workers mesh between frames while the game does its other work (a sleep here).
        auto frame = [&] {
            double t0 = ThreadCpu();
            engine.Step(1);
            double used = ThreadCpu() - t0;
            std::this_thread::sleep_for(std::chrono::milliseconds(6));
            return used;
        };
        double emptySum = 0;
        for (int i = 0; i < 20; ++i)
            emptySum += frame();
        emptyFrame = emptySum / 20;
        for (auto _ : state) {
            GameObject* stick = engine.scene().CreateObject("Dynamite");
            stick->transform().SetPosition(at);
            auto* d = stick->AddComponent<DynamitScript>();
            d->processTime = 0;
            // Dig and add alternate at the same spot: the add puts the ground back.
            d->action = (blasts & 1) ? ActionType::Add : ActionType::Dig;
            double p0 = ProcessCpu(), m0 = ThreadCpu();
            if (state.range(0) == 1) {
                d->ActivateDynamite();  // the fuse of 0 s blasts at the next update
            } else {
                // The same modification without the stick (no persisting, no blast check).
                t->ModifyAsyncBuffered(at, BrushType::Sphere, d->action, 1, 0.5f, 4.0f);
                engine.scene().Destroy(stick);
            }
            double worst = 0;
            for (int f = 0; f < 10; ++f)
                worst = std::max(worst, frame());
            double m1 = ThreadCpu(), p1 = ProcessCpu();
            worstFrames.push_back(worst - emptyFrame);
            others += (p1 - p0) - (m1 - m0);
            ++blasts;
        }
    }
    std::filesystem::remove_all(dir);
    // The median blast's worst frame, and the worst of all (the shared machine adds its noise).
    std::sort(worstFrames.begin(), worstFrames.end());
    state.counters["worstFrameMedianUs"] = worstFrames[worstFrames.size() / 2] * 1e6;
    state.counters["worstFrameMaxUs"] = worstFrames.back() * 1e6;
    state.counters["otherThreadsUsPerBlast"] = others / blasts * 1e6;
    state.counters["emptyFrameUs"] = emptyFrame * 1e6;
}
BENCHMARK(BM_DynamiteBlastInEngine)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("stick")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);

}  // namespace
}  // namespace loam
