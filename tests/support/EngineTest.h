#pragma once
// Test fixture: a fresh Engine per test with a temporary data directory, a fixed seed, the
// log captured (and kept off the console), and helpers to step frames. Fixtures of a module build
// on it: they override Configure to change the engine's settings (screen size...) and add their
// own helpers, instead of making an engine of their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace loam::test {

inline std::filesystem::path MakeTempDir(const std::string& tag = "loam") {
    static std::mt19937_64 rng(std::random_device{}());
    auto dir = std::filesystem::temp_directory_path() / (tag + "-" + std::to_string(rng()));
    std::filesystem::create_directories(dir);
    return dir;
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = MakeTempDir();
        StartEngine();
    }
    void TearDown() override {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    // A new engine on the same data directory: what a restart of the game sees.
    void StartEngine(uint64_t seed = 1) {
        engine.reset();
        Log::ClearCaptured();
        EngineConfig cfg;
        cfg.dataDir = dataDir;
        cfg.seed = seed;
        cfg.logToConsole = false;
        Configure(cfg);
        engine = std::make_unique<Engine>(cfg);
    }
    // Called by StartEngine with the settings above, before the engine is made.
    virtual void Configure(EngineConfig&) {}
    void Restart() { StartEngine(); }
    Scene& scene() { return engine->scene(); }
    void Step(int frames = 1, double dt = 1.0 / 60.0) { engine->Step(frames, dt); }

    std::filesystem::path dataDir;
    std::unique_ptr<Engine> engine;
};

}  // namespace loam::test
