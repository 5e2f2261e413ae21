// One frame's draw list for the real sandbox scene (`loam --scene sandbox`, 1920 × 1080): walking
// the components, the terrain's chunks, culling, lights per draw, sorting, particles, UI layout
// and batching (goal: ≤ 1 ms). The scene is started as the executable starts it, headless.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/GameSession.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

namespace loam {
namespace {

void BM_BuildRealSandboxDrawList(benchmark::State& state) {
    app::LaunchOptions o;
    o.headless = true;
    o.scene = "sandbox";
    o.seed = 1;
    o.frames = 30;  // particles build up
    o.dataDir = (std::filesystem::temp_directory_path() / "loam-bench-sandbox").string();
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
}
BENCHMARK(BM_BuildRealSandboxDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace loam
