// Saving on pause: a loss of focus (a phone going to the background) writes the dug terrain, and
// the next start of the same world digs on from there; without a pause nothing is written.
#include <gtest/gtest.h>

#include "content/SaveOnPause.h"
#include "engine/core/Scene.h"
#include "engine/storage/TextFile.h"
#include "tests/e2e/SandboxFixture.h"

namespace loam {
namespace {

class SaveOnPauseTest : public test::SandboxFixture {
protected:
    // Plays `script` in the sandbox; answers the terrain's empty voxels at the end.
    int64_t Play(const std::string& script) {
        EXPECT_TRUE(TextFile::WriteAll(dir / "script.txt", script));
        app::LaunchOptions o = Options();
        o.scriptPath = (dir / "script.txt").string();
        EXPECT_EQ(Start(o), 0);
        EXPECT_EQ(session->Run(), 0);
        const int64_t empty = EmptyVoxels();
        saves = session->engine().scene().FindFirst<content::SaveOnPause>()->saves();
        session.reset();
        return empty;
    }
    size_t ChunkFiles() {
        size_t n = 0;
        std::error_code ec;
        for (const auto& e :
             std::filesystem::recursive_directory_iterator(dir / "data" / "sandbox-terrain", ec))
            n += e.path().extension() == ".bin";
        return n;
    }
    int saves = 0;
};

TEST_F(SaveOnPauseTest, APauseWritesTheDigsAndTheNextStartHasThem) {
    const int64_t fresh = Play("wait-frames 2\n");
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(ChunkFiles(), 0u) << "nothing is written without a pause";

    const int64_t dug = Play("wait 0.1\ntap 320,110\ntap 400,90\nwait 0.2\npause\nresume\n");
    EXPECT_EQ(saves, 1);
    EXPECT_GT(dug, fresh + 300);
    EXPECT_GT(ChunkFiles(), 0u);

    // The same world again (same seed): it starts dug, voxel for voxel.
    EXPECT_EQ(Play("wait-frames 2\n"), dug);
}

}  // namespace
}  // namespace loam
