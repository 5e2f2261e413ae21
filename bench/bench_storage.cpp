// Cost on the main thread of a save-file write and of a preference write.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Application.h"

#include "engine/core/Engine.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/TextFile.h"

namespace {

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
        t.level++;
        if (!loam::SaveFile::Save(path, t)) state.SkipWithError("save failed");
    }
    loam::TextFile::Flush();
}
BENCHMARK(BM_SaveTypicalJsonFile)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PreferenceWrite(benchmark::State& state) {
    loam::Engine engine(Config("loam-bench-prefs"));
    int v = 0;
    for (auto _ : state)
        loam::Preferences::SetInt("CurrentMoney", ++v);
}
BENCHMARK(BM_PreferenceWrite)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
