// Frame overhead of the engine with many updating components.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Engine.h"

namespace {

class Spinner : public loam::Component {
    LOAM_COMPONENT(Spinner)
public:
    float angle = 0;
    void Update() override { angle += 1.0f; }
};

void BM_FrameWith10000UpdatingComponents(benchmark::State& state) {
    loam::EngineConfig cfg;
    cfg.dataDir = std::filesystem::temp_directory_path() / "loam-bench-core";
    cfg.seed = 1;
    cfg.logToConsole = false;
    cfg.logToFile = false;
    loam::Engine engine(cfg);
    for (int i = 0; i < state.range(0); ++i)
        engine.scene().CreateObject("s")->AddComponent<Spinner>();
    engine.scene().Begin();
    engine.Step(2);
    for (auto _ : state)
        engine.Frame(1.0 / 60.0);
}
BENCHMARK(BM_FrameWith10000UpdatingComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
