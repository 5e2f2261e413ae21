// The bag's window and the heads-up display as the main scene builds them: opening the window with
// a full bag of 40 items (the rebuild of slots and cards, the layout's save, the layout pass and
// the first draw list), one frame while a finger drags a card across the grid, and one frame of
// the heads-up display on its own (gauges, depth, tool bar; the engine's empty frame included).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "content/HudBuilder.h"
#include "content/InventoryWindowBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/storage/TextFile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UISystem.h"
#include "game/configs/ConfigAssets.h"
#include "game/managers/CurrencyManager.h"
#include "game/player/PlayerHealthManager.h"
#include "game/player/PlayerInventoryScript.h"
#include "game/player/PlayerShovelBatteryScript.h"
#include "game/ui/DraggableInventoryItem.h"
#include "game/ui/InventoryPanelScript.h"
#include "game/ui/InventorySlotScript.h"

namespace loam {
namespace {

using namespace loam::game;

struct Windows {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "loam_bench_windows";
    std::unique_ptr<Engine> engine;
    InventoryPanelScript* window = nullptr;
    PlayerInventoryScript* bag = nullptr;

    explicit Windows(bool withWindow) {
        std::filesystem::remove_all(dir);
        EngineConfig config;
        config.dataDir = dir;
        config.logToConsole = false;
        config.logToFile = false;
        engine = std::make_unique<Engine>(config);
        Scene& scene = engine->scene();
        GameObject* managers = scene.CreateObject("Managers");
        managers->AddComponent<CurrencyManager>();
        bag = managers->AddComponent<PlayerInventoryScript>();
        managers->AddComponent<PlayerShovelBatteryScript>();
        managers->AddComponent<PlayerHealthManager>();
        Transform* canvas = &CreateCanvas(scene, "HudCanvas")->transform();
        GameObject* eye = scene.CreateObject("Eye");
        content::BuildPlayerHud(scene, canvas, &eye->transform(), 64);
        if (withWindow) window = content::BuildInventoryWindow(scene, canvas);
        scene.Begin();
        engine->Step(2);
        if (!withWindow) return;
        // A full bag of 40 items of weight 1, ten kinds.
        bag->SetUpNewMaxWeight(40);
        const ItemType kinds[] = {ItemType::Coal,      ItemType::Cuprum,   ItemType::Gold,  ItemType::Silver,
                                  ItemType::Stone,     ItemType::Metal,    ItemType::Glass, ItemType::Wire,
                                  ItemType::Saltpeter, ItemType::WoodPiece};
        for (int i = 0; i < 40; ++i)
            (void)bag->AddTreasureToInventoryByDragging(kinds[i % 10], 1);
        engine->Step(2);
    }
    ~Windows() {
        engine.reset();
        TextFile::Flush();
        std::filesystem::remove_all(dir);
    }
};

void BM_OpenBagWindowWith40Items(benchmark::State& state) {
    Windows w(true);
    UISystem& ui = UISystem::Get();
    size_t items = 0;
    for (auto _ : state) {
        w.window->TurnPanel(false);
        w.window->TurnPanel(true);
        ui.UpdateLayout();
        items = BuildUIDrawList().size();
        benchmark::DoNotOptimize(items);
        state.PauseTiming();
        w.engine->Step(1);  // the frame's end removes the cards and slots of the rebuild
        state.ResumeTiming();
    }
    state.counters["cards"] = static_cast<double>(w.window->itemsInWindow.size());
    state.counters["draw_items"] = static_cast<double>(items);
}
BENCHMARK(BM_OpenBagWindowWith40Items)->Unit(benchmark::kMicrosecond);

void BM_FrameWhileDraggingACard(benchmark::State& state) {
    Windows w(true);
    w.window->TurnPanel(true);
    w.engine->Step(30);  // the opening pop is over
    auto centre = [&](int i) {
        return RectTransform::Of(w.window->inventorySlots[i]->gameObject())->screenRect().center();
    };
    const Vector2 from = centre(0), to = centre(30);
    Input::TouchDown(0, from);
    w.engine->Step(2);
    int k = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(k++ % 120) / 120.0f;
        Input::TouchMove(0, from + (to - from) * t);
        w.engine->Step(1);
    }
    state.counters["dragging"] = w.window->itemsInWindow.empty() ? 0 : 1;
}
BENCHMARK(BM_FrameWhileDraggingACard)->Unit(benchmark::kMicrosecond);

void BM_HudFrame(benchmark::State& state) {
    Windows w(false);
    for (auto _ : state)
        w.engine->Step(1);
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace loam
