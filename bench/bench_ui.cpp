// User-interface and tween costs per frame: a canvas of 500 widgets (layout pass plus one pointer hit
// test), the rectangles and screen corners of all its elements read as scripts and widgets read them,
// and 200 running tweens advanced once.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UISystem.h"

namespace loam {
namespace {

std::unique_ptr<Engine> MakeEngine() {
    EngineConfig cfg;
    cfg.dataDir = std::filesystem::temp_directory_path() / "loam-bench-ui";
    cfg.logToFile = false;
    cfg.logToConsole = false;
    return std::make_unique<Engine>(cfg);
}

// 10 windows of 49 widgets each under one canvas: a masked grid panel with 16 slots, each slot an
// image with a button and a label (one window in three is hidden), plus the window's own parts.
void BuildCanvas(Scene& scene) {
    GameObject* c = scene.CreateObject("Canvas");
    c->AddComponent<RectTransform>();
    c->AddComponent<Canvas>();
    int widgets = 0;
    for (int w = 0; w < 10; ++w) {
        RectTransform* win = CreateUIObject(scene, "Window" + std::to_string(w), &c->transform(),
                                            {-600.0f + 130 * w, -100.0f + 20 * w}, {700, 700});
        win->gameObject().AddComponent<Image>();
        win->gameObject().AddComponent<Mask>();
        auto* grid = win->gameObject().AddComponent<GridLayoutGroup>();
        grid->cellSize = {160, 160};
        grid->spacing = {10, 10};
        ++widgets;
        for (int s = 0; s < 16; ++s) {
            RectTransform* slot =
                CreateUIObject(scene, "Slot" + std::to_string(w * 16 + s), &win->transform());
            slot->gameObject().AddComponent<Image>()->sprite = "slot";
            slot->gameObject().AddComponent<Button>();
            RectTransform* label = CreateUIObject(scene, "Label", &slot->transform(), {0, -60}, {150, 30});
            label->gameObject().AddComponent<Text>()->text = "Gold x3";
            RectTransform* icon = CreateUIObject(scene, "Icon", &slot->transform(), {0, 10}, {90, 90});
            icon->gameObject().AddComponent<Image>()->sprite = "gold";
            widgets += 3;
        }
        if (w % 3 == 2) win->gameObject().SetActive(false);
    }
    for (; widgets < 500; ++widgets)
        CreateUIObject(scene, "Extra", &c->transform(), {0, 0}, {10, 10})->gameObject().AddComponent<Image>();
    scene.Begin();
}

void BM_LayoutAndHitTest500Widgets(benchmark::State& state) {
    auto engine = MakeEngine();
    BuildCanvas(engine->scene());
    UISystem& ui = UISystem::Get();
    float x = 0;
    for (auto _ : state) {
        ui.UpdateLayout();
        x = x > 1900 ? 0 : x + 37;
        benchmark::DoNotOptimize(ui.Raycast({x, 540}));
    }
    state.counters["elements"] = static_cast<double>(ui.elements().size());
}
BENCHMARK(BM_LayoutAndHitTest500Widgets)->Unit(benchmark::kMicrosecond);

// Between layout passes: rect(), anchoredPosition() and the screen corners of every element.
void BM_ReadRectsOf500Widgets(benchmark::State& state) {
    auto engine = MakeEngine();
    BuildCanvas(engine->scene());
    engine->Step();
    std::vector<RectTransform*> rects = engine->scene().FindAll<RectTransform>();
    for (auto _ : state) {
        float sum = 0;
        for (RectTransform* rt : rects) {
            sum += rt->rect().width + rt->anchoredPosition().x;
            sum += rt->GetScreenCorners()[2].y;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["rects"] = static_cast<double>(rects.size());
}
BENCHMARK(BM_ReadRectsOf500Widgets)->Unit(benchmark::kMicrosecond);

void BM_Advance200Tweens(benchmark::State& state) {
    auto engine = MakeEngine();
    Scene& scene = engine->scene();
    std::vector<GameObject*> objects;
    for (int i = 0; i < 100; ++i)
        objects.push_back(scene.CreateObject("T" + std::to_string(i)));
    scene.Begin();
    Tweens::SetCapacity(200, 50);
    for (int i = 0; i < 100; ++i) {
        Tweens::LocalPosition(objects[static_cast<size_t>(i)]->transform(), {1, 2, 3}, 1000)
            .SetLoops(-1, LoopType::Yoyo);
        Tweens::LocalScale(objects[static_cast<size_t>(i)]->transform(), 2, 0.5f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1);
    }
    engine->Step();  // stamps a frame time: the manager's pass reads it
    TweenManager& tweens = TweenManager::Get();
    for (auto _ : state)
        tweens.AfterUpdate();
    state.counters["tweens"] = tweens.activeCount();
}
BENCHMARK(BM_Advance200Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace loam
