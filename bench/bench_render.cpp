// The render phase's CPU side for a sandbox-sized world: walking the components, culling,
// light assignment, sorting, particle expansion and UI batching (goal: ≤ 1 ms), and, for
// reference, the whole frame drawn offscreen by Mesa's software rasteriser.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"

namespace loam {
namespace {

// Times how long a fixed scene takes to become a frame. The Sandbox constructor starts an engine
// around the renderer it is given, fills a scene with terrain, props, lights, particles and UI,
// and steps it, all before the timed loop begins. One benchmark repeats BuildFrame alone over a
// null renderer; the other also draws each built frame and reads it back. BuildFrame has to come
// first in a pass, because the drawing and the counters use the frame it leaves in the render
// system.
constexpr int kChunkCells = 32;    // quads per chunk side
// With 32 quads a side, one quad is 16 / 32 = 0.5 m wide.
constexpr float kChunkSize = 16;   // metres
constexpr int kChunksPerSide = 8;  // 128 m × 128 m of terrain

// Depends on world coordinates alone, so neighbouring chunks get the same height along a shared
// edge and props can be set on the ground without asking a mesh. The result stays within ±3.3 m
// (2.5 + 0.8).
float Height(float x, float z) {
    return 2.5f * std::sin(x * 0.11f) * std::cos(z * 0.09f) + 0.8f * std::sin(x * 0.5f + z * 0.3f);
}

// A patch of rolling ground with the four layer weights, the size of a terrain chunk.
std::shared_ptr<Mesh> Chunk(int cx, int cz) {
    auto m = std::make_shared<Mesh>();
    // 32 quads need 33 vertices a side. Border vertices are repeated in the neighbouring chunk, as
    // each chunk is a mesh of its own.
    const int n = kChunkCells + 1;
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            // The last column of one chunk falls on the first of the next: cx = 0, x = 32 gives 0
            // + 32 * 16 / 32 = 16, and cx = 1, x = 0 gives 16 too. kChunkSize is a float, so the
            // division keeps the half metres.
            float wx = cx * kChunkSize + x * kChunkSize / kChunkCells,
                  wz = cz * kChunkSize + z * kChunkSize / kChunkCells;
            m->positions.push_back({wx, Height(wx, wz), wz});
            // Gold shows only where the product of the sines is above 0.5: a product of 0.75 gives
            // 0.5, and 0.5 or less gives 0. The first layer takes the rest, so the four weights
            // sum to 1.
            float gold = Mathf::Clamp01(std::sin(wx * 0.2f) * std::sin(wz * 0.17f) * 2 - 1);
            m->textureWeights.push_back({1 - gold, gold, 0, 0});
        }
    for (int z = 0; z < kChunkCells; ++z)
        for (int x = 0; x < kChunkCells; ++x) {
            // The row stride is n (33 vertices), not the 32 quads. The first quad has a = 0, b =
            // 33, c = 34, d = 1 and gives triangles 0-33-34 and 0-34-1, both wound so that (b - a)
            // × (c - a) points up; another order would turn the normals over.
            uint32_t a = z * n + x, b = a + n, c = b + 1, d = a + 1;
            m->indices.insert(m->indices.end(), {a, b, c, a, c, d});
        }
    // Needs the finished positions and indices, so it follows both loops.
    m->RecalculateNormals();
    m->Changed();
    return m;
}

struct Sandbox {
    std::unique_ptr<Engine> engine;
    // Borrowed from the engine, which holds the subsystem; valid only as long as the engine lives.
    RenderSystem* rs = nullptr;

    explicit Sandbox(std::unique_ptr<Renderer> renderer) {
        EngineConfig cfg;
        cfg.dataDir = std::filesystem::temp_directory_path() / "loam-bench-render";
        cfg.seed = 1;
        cfg.logToConsole = false;
        cfg.logToFile = false;
        engine = std::make_unique<Engine>(cfg);
        rs = &engine->AddSubsystem<RenderSystem>(std::move(renderer));
        rs->buildWithoutPixels = true;
        Scene& s = engine->scene();

        GameObject* cam = s.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        // Inside the 128 m terrain, so some chunks lie behind the camera whichever way it turns
        // and culling has work to do.
        cam->transform().SetPosition({64, 12, 20});
        cam->transform().SetRotation(Quaternion::Euler(20, 10, 0));
        cam->AddComponent<Camera>();
        auto* sun = s.CreateObject("Sun")->AddComponent<Light>();
        sun->type = LightType::Directional;
        sun->transform().SetRotation(Quaternion::Euler(50, 30, 0));

        // One material is shared by all 64 chunks, while the props below get theirs one by one.
        auto terrain = Material::Make(Color::white(), ShaderKind::Terrain);
        terrain->layers = ProceduralTextures::TerrainLayers();
        for (int cz = 0; cz < kChunksPerSide; ++cz)
            for (int cx = 0; cx < kChunksPerSide; ++cx) {
                auto* r = s.CreateObject("chunk")->AddComponent<MeshRenderer>();
                r->mesh = Chunk(cx, cz);
                r->materials = {terrain};
            }
        // The 40 props share these five meshes, eight props to each.
        std::shared_ptr<Mesh> shapes[5] = {MeshBuilder::Box(), MeshBuilder::Sphere(), MeshBuilder::Cylinder(),
                                           MeshBuilder::Capsule(), MeshBuilder::Cone()};
        for (int i = 0; i < 40; ++i) {
            GameObject* go = s.CreateObject("prop");
            // Eight columns, and five rows by integer division, 6 m apart: i = 39 gives x = 40 +
            // 42 = 82 and z = 30 + 24 = 54, still on the terrain.
            float x = 40 + (i % 8) * 6.0f, z = 30 + (i / 8) * 6.0f;
            go->transform().SetPosition({x, Height(x, z) + 1, z});
            auto* r = go->AddComponent<MeshRenderer>();
            r->mesh = shapes[i % 5];
            // The two remainders repeat together only after 35 props, so there are 35 different
            // colours. Red ends at 0.9 and blue at 0.4, so no channel leaves 0 to 1.
            r->materials = {Material::Make(Color{0.3f + 0.1f * (i % 7), 0.5f, 0.8f - 0.1f * (i % 5)})};
        }
        for (int i = 0; i < 4; ++i) {
            GameObject* go = s.CreateObject("lamp");
            // Lamps stand 10 m apart with a range of 12 m, so their reaches overlap and an object
            // between two can be lit by both.
            go->transform().SetPosition({50.0f + i * 10, 3, 40});
            auto* l = go->AddComponent<Light>();
            l->color = Color{1, 0.8f, 0.5f};
            l->range = 12;
            l->intensity = 2;
        }
        GameObject* fx = s.CreateObject("sparks");
        fx->transform().SetPosition({64, 4, 45});
        auto* ps = fx->AddComponent<ParticleSystem>();
        ps->loop = true;
        ps->rateOverTime = 60;
        ps->startLifetime = {1.5f, 2};
        ps->gravity = 0.3f;

        BuildUi(s);
        // The scene is complete, UI included, before it begins, and it begins before the first
        // step.
        s.Begin();
        engine->Step(30);  // particles build up
    }

    // The sandbox's UI: a panel with a title, a text, a button, a slider, and a joystick.
    void BuildUi(Scene& s) {
        GameObject* root = s.CreateObject("Canvas");
        root->AddComponent<Canvas>();
        root->AddComponent<RectTransform>();
        // Returns the RectTransform so that the caller can parent children to the image or add a
        // control to its object.
        auto image = [&](const char* name, Transform* parent, Vector2 at, Vector2 size, const char* sprite,
                         Color c) {
            RectTransform* rt = CreateUIObject(s, name, parent, at, size);
            auto* img = rt->gameObject().AddComponent<Image>();
            img->sprite = sprite;
            img->color = c;
            return rt;
        };
        auto label = [&](const char* name, Transform* parent, Vector2 at, Vector2 size, const char* text,
                         float px, TextAnchor a) {
            RectTransform* rt = CreateUIObject(s, name, parent, at, size);
            auto* t = rt->gameObject().AddComponent<Text>();
            t->text = text;
            t->fontSize = px;
            t->alignment = a;
            return rt;
        };
        RectTransform* panel = image("Panel", &root->transform(), {-640, 280}, {560, 440}, "panel",
                                     Color{0.1f, 0.12f, 0.16f, 0.85f});
        label("Title", &panel->transform(), {0, 160}, {500, 60}, "Sandbox", 44, TextAnchor::MiddleLeft);
        label("Help", &panel->transform(), {0, 70}, {500, 100},
              "Drag the joystick to fly, tap the ground to dig. <color=#FFD040>Gold</color> glows.", 26,
              TextAnchor::UpperLeft);
        RectTransform* button = image("DigButton", &panel->transform(), {-130, -40}, {220, 70}, "button",
                                      Color{0.25f, 0.55f, 0.95f});
        button->gameObject().AddComponent<Button>();
        label("DigLabel", &button->transform(), {0, 0}, {220, 70}, "Dig", 32, TextAnchor::MiddleCenter);
        RectTransform* slider =
            image("Slider", &panel->transform(), {0, -150}, {460, 16}, "panel", Color{0.3f, 0.3f, 0.35f});
        RectTransform* fill =
            image("Fill", &slider->transform(), {0, 0}, {0, 0}, "panel", Color{0.95f, 0.75f, 0.2f});
        fill->SetAnchors({0, 0}, {1, 1});  // the slider moves the right edge
        fill->SetSizeDelta({0, 0});
        RectTransform* handle =
            image("Handle", &slider->transform(), {0, 0}, {40, 40}, "circle", Color::white());
        auto* sl = slider->gameObject().AddComponent<Slider>();
        sl->fillRect = fill;
        sl->handleRect = handle;
        // Set after both rects are assigned, so the slider already has its parts when the value
        // arrives.
        sl->SetValue(0.6f);
        RectTransform* ring =
            image("Joystick", &root->transform(), {-700, -330}, {300, 300}, "joystick_ring", Color::white());
        RectTransform* knob =
            image("Knob", &ring->transform(), {0, 0}, {120, 120}, "joystick_knob", Color::white());
        auto* js = ring->gameObject().AddComponent<Joystick>();
        // The ring is both the object that carries the Joystick and its background; the knob is
        // the ring's child.
        js->background = ring;
        js->handle = knob;
    }
};

void BM_BuildSandboxDrawList(benchmark::State& state) {
    Sandbox sb(Renderer::CreateNull(1920, 1080));
    for (auto _ : state) {
        sb.rs->BuildFrame();
        benchmark::DoNotOptimize(sb.rs->frame().counts.drawCalls);
    }
    // Read after the loop, so the counters describe the last frame built, not a sum over the
    // passes.
    const FrameCounts& c = sb.rs->frame().counts;
    state.counters["draw_calls"] = c.drawCalls;
    state.counters["triangles"] = static_cast<double>(c.triangles);
    state.counters["culled"] = c.culled;
    state.counters["ui_batches"] = static_cast<double>(sb.rs->frame().uiGeometry.batches.size());
}
BENCHMARK(BM_BuildSandboxDrawList)->Unit(benchmark::kMicrosecond);

// Software rasterising (llvmpipe) says nothing about a phone's GPU; kept to see how the
// desktop build fares here.
void BM_DrawSandboxOffscreen720p(benchmark::State& state) {
    std::string error;
    auto r = Renderer::CreateOffscreen(1280, 720, &error);
    // Without an offscreen renderer the benchmark is reported as skipped, and it returns before a
    // Sandbox is built on a null pointer.
    if (!r) {
        state.SkipWithError(error.c_str());
        return;
    }
    Sandbox sb(std::move(r));
    // Kept outside the loop so that every pass reads into the same bitmap.
    Bitmap pixel;
    for (auto _ : state) {
        sb.rs->BuildFrame();
        sb.rs->renderer().Render(sb.rs->frame());
        sb.rs->renderer().ReadPixels(pixel);  // waits for the frame to finish
    }
    // Taken from the renderer's own statistics, not from the frame's counts as in the benchmark
    // above.
    state.counters["draw_calls"] = sb.rs->renderer().stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(sb.rs->renderer().stats().triangles);
}
// A fixed count replaces the library's own choice of iterations, which bounds the run time.
BENCHMARK(BM_DrawSandboxOffscreen720p)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace loam
