// The frame's draw-list build with 64 placed lamps in view (each its model, glowing glass and
// point light; the renderer picks the nearest lights per draw) over a ground of 16 chunk-sized
// tiles and 40 props, as a lit cave full of the player's lamps would be.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "content/ToolsBuilder.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace loam {
namespace {

void BM_BuildDrawListWithPlacedLamps(benchmark::State& state) {
    const int lamps = static_cast<int>(state.range(0));
    EngineConfig cfg;
    cfg.dataDir = std::filesystem::temp_directory_path() / "loam-bench-lamps";
    cfg.seed = 1;
    cfg.logToConsole = false;
    cfg.logToFile = false;
    {
        Engine engine(cfg);
        auto* rs = &engine.AddSubsystem<RenderSystem>(Renderer::CreateNull(1920, 1080));
        rs->buildWithoutPixels = true;
        Scene& s = engine.scene();
        GameObject* cam = s.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().SetPosition({24, 6, -6});
        cam->transform().SetRotation(Quaternion::Euler(18, 0, 0));
        cam->AddComponent<Camera>();
        auto* sun = s.CreateObject("Sun")->AddComponent<Light>();
        sun->type = LightType::Directional;
        auto ground = MeshBuilder::Plane(16, 16, 8);
        for (int z = 0; z < 4; ++z)
            for (int x = 0; x < 4; ++x) {
                GameObject* tile = s.CreateObject("tile");
                tile->transform().SetPosition(
                    {8.0f + 16.0f * static_cast<float>(x), 0, 8.0f + 16.0f * static_cast<float>(z)});
                auto* r = tile->AddComponent<MeshRenderer>();
                r->mesh = ground;
                r->materials = {Material::Make({0.5f, 0.35f, 0.2f, 1})};
            }
        auto box = MeshBuilder::Box();
        for (int i = 0; i < 40; ++i) {
            GameObject* prop = s.CreateObject("prop");
            prop->transform().SetPosition(
                {4.0f + static_cast<float>(i % 8) * 6, 0.5f, 4.0f + static_cast<float>(i / 8) * 6});
            auto* r = prop->AddComponent<MeshRenderer>();
            r->mesh = box;
            r->materials = {Material::Make({0.4f, 0.4f, 0.45f, 1})};
        }
        // The lamps in rows before the eye, 2.5 m apart: all in view.
        for (int i = 0; i < lamps; ++i)
            s.Spawn(content::LampTemplate,
                    {12.0f + static_cast<float>(i % 8) * 2.5f, 0, 4.0f + static_cast<float>(i / 8) * 2.5f});
        s.Begin();
        engine.Step(2);
        for (auto _ : state) {
            rs->BuildFrame();
            benchmark::DoNotOptimize(rs->frame().counts.drawCalls);
        }
        state.counters["draw_calls"] = rs->frame().counts.drawCalls;
        state.counters["culled"] = rs->frame().counts.culled;
    }
    std::filesystem::remove_all(cfg.dataDir);
}
BENCHMARK(BM_BuildDrawListWithPlacedLamps)->Arg(0)->Arg(64)->ArgName("lamps")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace loam
