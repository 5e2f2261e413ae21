#pragma once
// Fixture of the game's component tests: a fresh engine on a temporary data directory with the
// log captured, torn down (statics reset, directory removed) after each test.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace loam::game::testing {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device device;
        dataDir_ = std::filesystem::temp_directory_path() / ("loam-game-test-" + std::to_string(device()));
        StartEngine();
    }
    void TearDown() override {
        engine_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }

    // Ends the running engine and starts a new one on the same data directory: the next run of
    // the game on the same device.
    void Restart() {
        engine_.reset();
        StartEngine();
    }

    Engine& engine() { return *engine_; }
    Scene& scene() { return engine_->scene(); }
    const std::filesystem::path& dataDir() const { return dataDir_; }

private:
    void StartEngine() {
        EngineConfig config;
        config.dataDir = dataDir_;
        config.seed = 1;
        config.logToConsole = false;
        config.logToFile = false;
        engine_ = std::make_unique<Engine>(config);
        Log::ClearCaptured();
    }

    std::filesystem::path dataDir_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace loam::game::testing
