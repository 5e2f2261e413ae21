// One frame's draw list for the real scenes (the sandbox at 1920 × 1080, the main scene at 2400 × 1080):
// the components, the terrain's chunks, culling, lights per draw, sorting, particles, UI layout
// and batching (goal: ≤ 1 ms). The scene is started as the executable starts it, headless.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/GameSession.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

namespace loam {
namespace {

// Builds the draw list of a real scene after `frames` headless frames, at width × height.
void BuildRealSceneDrawList(benchmark::State& state, const char* scene, int width, int height) {
    app::LaunchOptions o;
    o.headless = true;
    o.scene = scene;
    o.seed = 1;
    o.frames = 30;  // particles build up
    o.width = width;
    o.height = height;
    o.dataDir = (std::filesystem::temp_directory_path() / (std::string("loam-bench-") + scene)).string();
    std::filesystem::remove_all(o.dataDir);
    app::GameSession session;
    if (session.Start(o) != 0) {
        state.SkipWithError("the sandbox did not start");
        return;
    }
    Log::SetConsole(false);
    session.Run();
    RenderSystem& rs = *session.platform().render;
    rs.BuildFrame();  // the terrain's chunk meshes are converted once, here
    for (auto _ : state) {
        rs.BuildFrame();
        benchmark::DoNotOptimize(rs.frame().counts.drawCalls);
    }
    const FrameCounts& c = rs.frame().counts;
    state.counters["draw_calls"] = c.drawCalls;
    state.counters["triangles"] = static_cast<double>(c.triangles);
    state.counters["culled"] = c.culled;
    state.counters["ui_batches"] = static_cast<double>(rs.frame().uiGeometry.batches.size());
    state.counters["shadow_casters"] = static_cast<double>(rs.frame().shadow.casters.size());
}

void BM_BuildRealSandboxDrawList(benchmark::State& state) {
    BuildRealSceneDrawList(state, "sandbox", 1920, 1080);
}
BENCHMARK(BM_BuildRealSandboxDrawList)->Unit(benchmark::kMicrosecond);

// The game's own scene at a wide phone's size (goal: ≤ 1 ms with the sun's shadow casters).
void BM_BuildMainSceneDrawList(benchmark::State& state) {
    BuildRealSceneDrawList(state, "main", 2400, 1080);
}
BENCHMARK(BM_BuildMainSceneDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace loam
