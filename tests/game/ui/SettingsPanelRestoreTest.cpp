// The pause panel offers the backups only when a save was found damaged this run, one button per
// generation, newest first; choosing one restores that generation of every save and asks for the
// scene to start anew.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/TextFile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIObject.h"
#include "game/managers/SavedGame.h"
#include "game/ui/SettingsPanelScript.h"
#include "game/utils/SaveFiles.h"
#include "tests/support/EngineTest.h"

namespace loam::game {
namespace {

namespace fs = std::filesystem;

// Each test starts from three rounds of saves, so the versions run 3, 2, 1 from the newest
// generation to the oldest. The panel is wired by hand, with its script on the canvas root and not
// on the panel object that it shows and hides.
class SettingsPanelRestore : public loam::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The rounds below follow one another within moments. With the usual age of ten minutes
        // they would not count as separate generations. The policy is shared by the whole process,
        // so TearDown has to put the ten minutes back.
        SaveFile::backupPolicy().generationAge = std::chrono::seconds(0);
        for (int v = 1; v <= 3; ++v) {
            for (const fs::path& p : SavedGame::SavePaths())
                ASSERT_TRUE(SaveFile::SaveJson(p, Json{{"version", v}}));
            // Finishes the queued file work of one version before the next version is saved over
            // it.
            TextFile::Flush();
        }
        // Dated as a game's saves are: generation g written g × 10 minutes ago.
        const auto now = fs::file_time_type::clock::now();
        // One reading of the clock serves all the files, so the same generation of two different
        // saves carries the same time.
        for (const fs::path& p : SavedGame::SavePaths())
            for (const BackupInfo& b : SaveFile::ListBackups(p))
                fs::last_write_time(b.path, now - b.generation * std::chrono::minutes(10));
        Transform* root = &CreateCanvas(scene(), "Canvas")->transform();
        auto Btn = [&](const char* name) {
            return CreateUIObject(scene(), name, root)->gameObject().AddComponent<Button>();
        };
        panel = root->gameObject().AddComponent<SettingsPanelScript>();
        panel->openButton = Btn("Gear");
        panel->panel = &CreateUIObject(scene(), "Panel", root)->gameObject();
        panel->restoreBox = &CreateUIObject(scene(), "RestoreBox", root)->gameObject();
        // One button more than the generations kept, so that a test can see the spare one stay
        // hidden.
        for (int i = 0; i < 4; ++i) {
            Button* b = Btn("Restore");
            panel->restoreButtons.push_back(b);
            panel->restoreLabels.push_back(b->gameObject().AddComponent<Text>());
        }
    }
    void TearDown() override {
        SaveFile::backupPolicy().generationAge = std::chrono::minutes(10);
        EngineTest::TearDown();
    }
    // Gives -1 both when nothing could be loaded and when the file has no "version", so a failed
    // read can't pass for one of the versions 1 to 3.
    static int VersionIn(const fs::path& p) {
        LoadStatus status;
        auto j = SaveFile::LoadJson(p, status);
        return j ? j->value("version", -1) : -1;
    }
    SettingsPanelScript* panel = nullptr;
};

// SetUp has left backups on the disk, so the box stays hidden because the saves are good and not
// because there is nothing to offer.
TEST_F(SettingsPanelRestore, NothingIsOfferedWhileTheSavesRead) {
    scene().Begin();
    panel->Open();
    EXPECT_FALSE(panel->restoreBox->activeSelf());
    panel->Close();
}

TEST_F(SettingsPanelRestore, ADamagedSaveOffersEveryGenerationAndTheChosenOneIsRestored) {
    const fs::path orders = SaveFiles::PathOf(SaveFiles::Orders);
    {
        std::ofstream cut(orders, std::ios::trunc);  // damaged behind the game's back
        cut << "{\"version\": ";
    }
    // The damage is found by this load, so it has to come before the panel is opened.
    LoadStatus status;
    (void)SaveFile::LoadJson(orders, status);  // as its owner loads it at start
    ASSERT_EQ(status, LoadStatus::RecoveredFromBackup);
    TextFile::Flush();
    scene().Begin();
    panel->Open();
    ASSERT_TRUE(panel->restoreBox->activeSelf());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(panel->restoreButtons[i]->gameObject().activeSelf()) << i;
        // Searching backwards from position 0 can only match at the very start, so this checks the
        // prefix and leaves open the text after the line break.
        EXPECT_EQ(panel->restoreLabels[i]->text.rfind("Restore the game as it was at\n", 0), 0u)
            << panel->restoreLabels[i]->text;
    }
    EXPECT_FALSE(panel->restoreButtons[3]->gameObject().activeSelf()) << "three generations are kept";

    EXPECT_FALSE(Application::restartRequested());
    // The second button stands for the second newest generation: of the versions 3, 2, 1 that is
    // 2.
    panel->restoreButtons[1]->onClick.Invoke();  // ten minutes ago
    EXPECT_TRUE(Application::restartRequested());
    EXPECT_FALSE(panel->isOpen());
    TextFile::Flush();
    // Only the orders file was damaged, yet the other saves must go back to version 2 with it, so
    // that they all come from the same moment.
    for (const fs::path& p : SavedGame::SavePaths())
        EXPECT_EQ(VersionIn(p), 2) << p;
}

}  // namespace
}  // namespace loam::game
