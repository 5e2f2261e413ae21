// What the player is told about saving: the banner on a failed save (once for a run of failures),
// "Saving works again" when a save works again, and a terrain worker's failure.
#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>

#include "engine/storage/FaultInjection.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/StorageHealth.h"
#include "engine/storage/TextFile.h"
#include "engine/terrain/VoxelTerrain.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIObject.h"
#include "game/ui/NotificationsManager.h"
#include "game/ui/StorageNoticesScript.h"
#include "tests/support/EngineTest.h"

namespace loam::game {
namespace {

// Builds the whole path of a notice: the storage script, the notifications manager and the banner
// whose text the tests read. A test sets a fault, saves, steps the scene and looks at the text.
class StorageNotices : public loam::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Transform* root = &CreateCanvas(scene(), "Canvas")->transform();
        RectTransform* banner = CreateUIObject(scene(), "Banner", root, {0, 400}, {800, 120});
        RectTransform* panel = CreateUIObject(scene(), "MessagePanel", &banner->transform(), {}, {800, 120});
        text = CreateUIObject(scene(), "Text", &panel->transform())->gameObject().AddComponent<Text>();
        auto* script = banner->gameObject().AddComponent<NotificationPanelScript>();
        script->notificationText = text;
        script->messagePanel = &panel->gameObject();
        scene().CreateObject("Managers")->AddComponent<NotificationsManager>()->notificationPanelScript =
            script;
        notices = scene().CreateObject("StorageNotices")->AddComponent<StorageNoticesScript>();
    }
    void TearDown() override {
        // A fault left set would also hit the file work of the base TearDown and of later tests,
        // so it is cleared first.
        FaultInjection::Clear();
        EngineTest::TearDown();
    }
    // A save of a small file, as the game's managers make them, and its sync (the background
    // queue's): saving counts as working again once a file is on the disk.
    bool Save() {
        // The counter gives each save a different content. The result is taken before the flush,
        // so it tells how the save itself went and not how the later sync did.
        const bool written = SaveFile::SaveJson(dataDir / "orders.json", Json{{"orders", counter++}});
        TextFile::Flush();
        return written;
    }

    Text* text = nullptr;
    StorageNoticesScript* notices = nullptr;
    int counter = 0;
};

TEST_F(StorageNotices, EachKindOfFailureShowsItsMessage) {
    struct Case {
        int error;
        const char* message;
    };
    // A full disk and a used-up quota are different errors with the same message, since for the
    // player both mean that there is no room.
    const Case cases[] = {{ENOSPC, "Could not save: disk full"},
                          {EDQUOT, "Could not save: disk full"},
                          {EROFS, "Could not save: storage is read-only"},
                          {EIO, "Could not save: storage error"}};
    scene().Begin();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        text->text.clear();
        // Fails from the first write on. The last argument keeps the fault in place for later
        // writes too, until Clear is called.
        FaultInjection::FailNth(FileOp::Write, 1, c.error, true);
        EXPECT_FALSE(Save());
        Step();
        EXPECT_EQ(text->text, c.message);
        EXPECT_TRUE(notices->failing());
        FaultInjection::Clear();
        // The good save ends this run of failures. Without it the next error in the table would
        // belong to the same run and show no banner of its own.
        ASSERT_TRUE(Save());
        Step();
        EXPECT_EQ(text->text, StorageNoticesScript::kRecovered);
        EXPECT_FALSE(notices->failing());
    }
}

TEST_F(StorageNotices, AFullDiskIsToldOnceUntilSavingWorksAgain) {
    scene().Begin();
    ASSERT_TRUE(Save());
    Step();
    EXPECT_EQ(text->text, "") << "a save that works says nothing";

    FaultInjection::FailNth(FileOp::Write, 1, ENOSPC, true);
    EXPECT_FALSE(Save());
    Step();
    EXPECT_EQ(text->text, "Could not save: disk full");
    // Stands in for the banner text, so that a repeated notice would show by overwriting it.
    text->text = "Your bag is full";  // another message in between
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Save());
        Step();
    }
    EXPECT_EQ(text->text, "Your bag is full") << "every failed save of a full disk is not a new banner";

    FaultInjection::Clear();
    ASSERT_TRUE(Save());
    Step();
    EXPECT_EQ(text->text, "Saving works again");
    text->text.clear();
    // A second good save is no recovery, as nothing has failed since the first. The three steps
    // give a late message time to appear.
    ASSERT_TRUE(Save());
    Step(3);
    EXPECT_EQ(text->text, "") << "said once";
}

// Air everywhere; one chunk's generation throws.
class FailingGround : public terrain::TerrainGenerator {
public:
    // Throws for a single chunk and leaves the others as they were handed in, so one failure among
    // good chunks has to be enough for a notice.
    void Generate(terrain::ChunkCoord c, terrain::VoxelChunk&) const override {
        if (c.x == 1 && c.z == 0) throw std::runtime_error("no memory for chunk 1 0 0");
    }
};

// The exception is thrown while a worker generates a chunk, yet it has to reach the player as a
// banner and not end the program.
TEST_F(StorageNotices, ATerrainWorkerFailureIsTold) {
    auto* t = scene().CreateObject("Terrain")->AddComponent<terrain::VoxelTerrain>();
    t->generator = std::make_shared<FailingGround>();
    // Two chunks side by side, x = 0 and x = 1, so the failing chunk lies inside the world and is
    // generated.
    t->worldChunks = {2, 1, 1};
    t->workerThreads = 2;
    // Watching starts before the scene does, so that a failure in the very first generation is not
    // missed.
    notices->Watch(*t);
    scene().Begin();
    // The failure comes from another thread, so it is given a few frames to arrive at the banner.
    Step(3);
    EXPECT_EQ(text->text, StorageNoticesScript::kTerrainFailed);
}

}  // namespace
}  // namespace loam::game
