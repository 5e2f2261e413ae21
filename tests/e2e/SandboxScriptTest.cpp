// The sandbox played by a script file: five taps on the ground dig five craters (the terrain
// loses solid voxels, the digger counts five changes), the run ends when the script does, and the
// script's screenshot is written. Played twice, it digs exactly the same.
#include <gtest/gtest.h>

#include "content/SandboxDigger.h"
#include "engine/core/Scene.h"
#include "engine/render/Bitmap.h"
#include "engine/storage/TextFile.h"
#include "tests/e2e/SandboxFixture.h"

namespace loam {
namespace {

class SandboxScript : public test::SandboxFixture {
protected:
    struct Result {
        int64_t emptiedVoxels = 0;
        int digs = 0;
        int64_t frames = 0;
    };
    Result PlayDigScript(const std::filesystem::path& script) {
        app::LaunchOptions o = Options();
        o.scriptPath = script.string();
        EXPECT_EQ(Start(o), 0);
        const int64_t before = EmptyVoxels();
        EXPECT_EQ(session->Run(), 0);
        Result r;
        r.emptiedVoxels = EmptyVoxels() - before;
        r.digs = session->engine().scene().FindFirst<content::SandboxDigger>()->digs();
        r.frames = session->framesRun();
        return r;
    }
};

TEST_F(SandboxScript, FiveTapsDigFiveCratersAndTheScreenshotIsWritten) {
    const std::filesystem::path script = SourceDir() / "tests/e2e/sandbox_dig.txt";
    Result r = PlayDigScript(script);
    EXPECT_EQ(r.digs, 5);
    // A radius-2.5 m dig into flat ground empties about half a ball: ~260 voxels of 0.5 m.
    EXPECT_GT(r.emptiedVoxels, 5 * 150);
    // A script's relative picture path lands in the run's data directory.
    Bitmap shot = Bitmap::LoadPng(dir / "data" / "sandbox_dug.png");
    EXPECT_EQ(shot.width(), test::kSandboxW);
    EXPECT_EQ(shot.height(), test::kSandboxH);

    // Again without the picture (so without drawing at all): the same digs, voxel for voxel.
    session.reset();
    std::string text = *TextFile::ReadAll(script);
    text.erase(text.find("screenshot"));
    ASSERT_TRUE(TextFile::WriteAll(dir / "no_picture.txt", text));
    Result again = PlayDigScript(dir / "no_picture.txt");
    EXPECT_EQ(again.digs, 5);
    EXPECT_EQ(again.emptiedVoxels, r.emptiedVoxels);
    EXPECT_EQ(again.frames, r.frames - 1);
}

}  // namespace
}  // namespace loam
