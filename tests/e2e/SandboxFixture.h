#pragma once
// The real sandbox scene, started as the executable starts it (GameSession), headless and small
// (640 × 360) so that software rendering stays quick, in a temporary data and working directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/GameSession.h"
#include "engine/terrain/VoxelTerrain.h"
#include "tests/support/EngineTest.h"

namespace loam::test {

inline constexpr int kSandboxW = 640, kSandboxH = 360;

class SandboxFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dir = MakeTempDir("loam-e2e");
        previousCwd = std::filesystem::current_path();
        std::filesystem::current_path(dir);  // a relative --screenshot path lands here
    }
    void TearDown() override {
        session.reset();
        std::filesystem::current_path(previousCwd);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    app::LaunchOptions Options() const {
        app::LaunchOptions o;
        o.headless = true;
        o.scene = "sandbox";
        o.dataDir = (dir / "data").string();
        o.width = kSandboxW;
        o.height = kSandboxH;
        o.seed = 1;
        return o;
    }
    // The game's own scene, as the executable starts it.
    app::LaunchOptions MainOptions() const {
        app::LaunchOptions o = Options();
        o.scene = "main";
        return o;
    }
    Scene& scene() { return session->engine().scene(); }
    // 0 when started.
    int Start(const app::LaunchOptions& o) {
        session = std::make_unique<app::GameSession>();
        return session->Start(o);
    }
    static std::filesystem::path SourceDir() { return LOAM_SOURCE_DIR; }
    terrain::VoxelTerrain* Terrain() { return session->engine().scene().FindFirst<terrain::VoxelTerrain>(); }
    // Voxels of the whole terrain with density > 0.
    int64_t EmptyVoxels() {
        terrain::VoxelTerrain* t = Terrain();
        const terrain::ChunkCoord size = t->world().Size();
        int64_t n = 0;
        for (int z = 0; z < size.z; ++z)
            for (int y = 0; y < size.y; ++y)
                for (int x = 0; x < size.x; ++x)
                    n += t->world().Chunk({x, y, z}).EmptyCount();
        return n;
    }

    std::filesystem::path dir, previousCwd;
    std::unique_ptr<app::GameSession> session;
};

}  // namespace loam::test
