// Cost on the main thread of a save-file write, a preference write, a save-file load (strict
// record reading) and a multi-store action (journal record, three preferences, two files).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Application.h"

#include "engine/core/Engine.h"
#include "engine/storage/AtomicAction.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/TextFile.h"

namespace {

// Times storage calls on the thread that makes them, each benchmark with its own engine over a
// data directory emptied beforehand. The record saved and loaded is a Typical with 40 entries.
// TextFile::Flush stays outside the timed loops: after the loop where files are saved, and before
// it where one is loaded.
struct Entry {
    int type = 0;
    int count = 0;
    std::string id;
};
LOAM_RECORD(Entry, type, count, id)
struct Typical {
    std::vector<Entry> entries;
    int level = 0;
};
LOAM_RECORD(Typical, entries, level)

loam::EngineConfig Config(const char* name) {
    loam::EngineConfig cfg;
    cfg.dataDir = std::filesystem::temp_directory_path() / name;
    // Runs while the engine's argument is being built, so leftovers of an earlier run are gone
    // before the engine starts. The name must be the benchmark's own, as the whole directory is
    // deleted.
    std::filesystem::remove_all(cfg.dataDir);
    cfg.seed = 1;
    cfg.logToConsole = false;
    cfg.logToFile = false;
    return cfg;
}

// A typical save: 40 entries (an inventory or a list of placed objects), about 4 KB.
void BM_SaveTypicalJsonFile(benchmark::State& state) {
    loam::Engine engine(Config("loam-bench-save"));
    Typical t;
    for (int i = 0; i < 40; ++i)
        t.entries.push_back({i % 7, i, "3f0b6c0e-8a4e-4d7e-9a51-" + std::to_string(100000 + i)});
    auto path = loam::Application::PersistentDataPath() / "typical.json";
    for (auto _ : state) {
        // Changes the content, so no two passes save the same record.
        t.level++;
        if (!loam::SaveFile::Save(path, t)) state.SkipWithError("save failed");
    }
    loam::TextFile::Flush();
}
// Five repetitions, of which only the aggregates such as mean and deviation are printed.
BENCHMARK(BM_SaveTypicalJsonFile)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PreferenceWrite(benchmark::State& state) {
    loam::Engine engine(Config("loam-bench-prefs"));
    int v = 0;
    for (auto _ : state)
        loam::Preferences::SetInt("CurrentMoney", ++v);
}
BENCHMARK(BM_PreferenceWrite)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Adding i to 100000 keeps the ids equally long: entry 39 has type 39 % 7 = 4, count 39 and an id
// ending in 100039. level stays 0.
Typical MakeTypical() {
    Typical t;
    for (int i = 0; i < 40; ++i)
        t.entries.push_back({i % 7, i, "3f0b6c0e-8a4e-4d7e-9a51-" + std::to_string(100000 + i)});
    return t;
}

void BM_LoadTypicalJsonFile(benchmark::State& state) {
    loam::Engine engine(Config("loam-bench-load"));
    auto path = loam::Application::PersistentDataPath() / "typical.json";
    if (!loam::SaveFile::Save(path, MakeTypical())) state.SkipWithError("save failed");
    // The file has to be written out before the first timed load.
    loam::TextFile::Flush();
    for (auto _ : state) {
        // A new record each pass, so every load fills an empty one; building and destroying it is
        // part of the time.
        Typical t;
        if (loam::SaveFile::Load(path, t) != loam::LoadStatus::Loaded) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_LoadTypicalJsonFile)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// An order collection's shape: money, reputation and a counter, two ~4 KB files, as one action.
void BM_AtomicActionThreePreferencesTwoFiles(benchmark::State& state) {
    loam::Engine engine(Config("loam-bench-action"));
    Typical t = MakeTypical();
    const auto dir = loam::Application::PersistentDataPath();
    int v = 0;
    for (auto _ : state) {
        // Lives for one pass: the preferences and files written from here to Commit form one
        // action.
        loam::AtomicAction action("collect order");
        ++v;
        loam::Preferences::SetInt("CurrentMoney", v);
        loam::Preferences::SetInt("CurrentReputtion", v);
        loam::Preferences::SetInt("completedOrderIndex", v);
        t.level = v;
        // The || chain stops at the first failure, so Commit is called only when both files were
        // saved.
        if (!loam::SaveFile::Save(dir / "orders.json", t) ||
            !loam::SaveFile::Save(dir / "lastUsedIndexes.json", t) || !action.Commit())
            state.SkipWithError("action failed");
    }
    loam::TextFile::Flush();
}
BENCHMARK(BM_AtomicActionThreePreferencesTwoFiles)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
