// Frame overhead of the engine with many updating components, and the end-of-frame destruction of
// many objects at once (soil pieces, rebuilt cards). Goal: 10,000 objects destroyed in one frame
// within 2 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"

namespace {

class Spinner : public loam::Component {
    LOAM_COMPONENT(Spinner)
public:
    float angle = 0;
    void Update() override { angle += 1.0f; }
};

class Drifter : public loam::Component {
    LOAM_COMPONENT(Drifter)
public:
    float x = 0;
    void Update() override { x += 0.5f; }
    void LateUpdate() override { x *= 0.99f; }
};

loam::EngineConfig BenchConfig() {
    loam::EngineConfig cfg;
    cfg.dataDir = std::filesystem::temp_directory_path() / "loam-bench-core";
    cfg.seed = 1;
    cfg.logToConsole = false;
    cfg.logToFile = false;
    return cfg;
}

void BM_FrameWith10000UpdatingComponents(benchmark::State& state) {
    loam::Engine engine(BenchConfig());
    for (int i = 0; i < state.range(0); ++i)
        engine.scene().CreateObject("s")->AddComponent<Spinner>();
    engine.scene().Begin();
    engine.Step(2);
    for (auto _ : state)
        engine.Frame(1.0 / 60.0);
}
BENCHMARK(BM_FrameWith10000UpdatingComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

// range(0) objects with two updating components each, as roots (range(1) == 0) or as the children of
// one container (range(1) == 1), all destroyed in one frame; the time is that frame's destruction
// (Destroy calls and the end-of-frame flush). A thousand objects that stay are in the lists too.
void BM_DestroyManyInOneFrame(benchmark::State& state) {
    loam::Engine engine(BenchConfig());
    loam::Scene& scene = engine.scene();
    for (int i = 0; i < 1000; ++i)
        scene.CreateObject("stays")->AddComponent<Drifter>();
    scene.Begin();
    const bool underOneParent = state.range(1) == 1;
    std::vector<loam::GameObject*> doomed;
    for (auto _ : state) {
        state.PauseTiming();
        loam::GameObject* container = underOneParent ? scene.CreateObject("container") : nullptr;
        doomed.clear();
        for (int i = 0; i < state.range(0); ++i) {
            loam::GameObject* go = scene.CreateObject("piece", container ? &container->transform() : nullptr);
            go->AddComponent<Spinner>();
            go->AddComponent<Drifter>();
            doomed.push_back(go);
        }
        engine.Step();
        state.ResumeTiming();
        for (loam::GameObject* go : doomed)
            scene.Destroy(go);
        if (container) scene.Destroy(container);
        scene.FlushDestroyed();
    }
    state.counters["objects"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_DestroyManyInOneFrame)
    ->ArgsProduct({{2000, 10000}, {0, 1}})
    ->ArgNames({"n", "underOneParent"})
    ->Unit(benchmark::kMillisecond);

// Engine teardown with range(0) objects of two updating components each (the end of a test or of
// the game): every object is destroyed in one flush.
void BM_TeardownWithManyObjects(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<loam::Engine>(BenchConfig());
        for (int i = 0; i < state.range(0); ++i) {
            loam::GameObject* go = engine->scene().CreateObject("piece");
            go->AddComponent<Spinner>();
            go->AddComponent<Drifter>();
        }
        engine->scene().Begin();
        engine->Step();
        state.ResumeTiming();
        engine.reset();
    }
}
BENCHMARK(BM_TeardownWithManyObjects)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
