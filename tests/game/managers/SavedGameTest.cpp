// The saved game as a whole: a new game deletes every save with its backups, the preferences
// (but the sound settings), the journal and the persisted ground; a restore puts one backup
// generation of every save back together.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "engine/storage/AtomicAction.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/TextFile.h"
#include "game/managers/SavedGame.h"
#include "game/managers/SoundSettings.h"
#include "game/utils/PreferenceKeys.h"
#include "game/utils/SaveFiles.h"
#include "tests/support/EngineTest.h"

namespace loam::game {
namespace {

namespace fs = std::filesystem;

class SavedGameTest : public loam::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SaveFile::backupPolicy().generationAge = std::chrono::seconds(0);  // every sync is a generation
    }
    void TearDown() override {
        SaveFile::backupPolicy().generationAge = std::chrono::minutes(10);
        EngineTest::TearDown();
    }
    // Every save file written as "version `v`" and synced (so its backups rotate).
    void SaveAll(int v) {
        for (const fs::path& p : SavedGame::SavePaths())
            ASSERT_TRUE(SaveFile::SaveJson(p, Json{{"version", v}}));
        TextFile::Flush();
    }
    // The backups dated as a game's saves are: generation g written g × 10 minutes ago.
    static void DateBackups() {
        const auto now = fs::file_time_type::clock::now();
        for (const fs::path& p : SavedGame::SavePaths())
            for (const BackupInfo& b : SaveFile::ListBackups(p))
                fs::last_write_time(b.path, now - b.generation * std::chrono::minutes(10));
    }
    static int VersionIn(const fs::path& p) {
        LoadStatus status;
        auto j = SaveFile::LoadJson(p, status);
        return j ? j->value("version", -1) : -1;
    }
    // Every entry of the data directory, recursively, but the log.
    std::vector<fs::path> Left() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::recursive_directory_iterator(dataDir))
            if (e.is_regular_file() && e.path().filename() != "loam.log" &&
                e.path().filename().string().rfind("prefs.sqlite", 0) != 0)
                out.push_back(e.path().lexically_relative(dataDir));
        return out;
    }
};

TEST_F(SavedGameTest, SavePathsAreInTheDataDirectoryEvenForTheSlotLayouts) {
    const auto paths = SavedGame::SavePaths();
    ASSERT_EQ(paths.size(), SaveFiles::All.size());
    for (const fs::path& p : paths)
        EXPECT_EQ(p.parent_path(), dataDir) << p;
    EXPECT_EQ(paths.back().filename(), "itemMainChestSlots.json");
}

TEST_F(SavedGameTest, ANewGameLeavesNoSaveNoBackupNoJournalAndKeepsTheSound) {
    SaveAll(1);
    SaveAll(2);
    Preferences::SetInt(PreferenceKeys::CurrentMoney, 900);
    Preferences::SetInt(PreferenceKeys::isMoneyGifted, 1);
    SoundSettings{false, 35}.Save();
    fs::create_directories(dataDir / "journal");
    ASSERT_TRUE(TextFile::WriteAll(dataDir / "journal" / "1.json", "{}"));
    ASSERT_FALSE(Left().empty());

    SavedGame::DeleteAll(nullptr);
    EXPECT_EQ(Left(), std::vector<fs::path>{});
    EXPECT_FALSE(Preferences::HasKey(PreferenceKeys::CurrentMoney));
    EXPECT_FALSE(Preferences::HasKey(PreferenceKeys::isMoneyGifted));
    EXPECT_EQ(ActionJournal::PendingCount(), 0);

    // What the next start reads.
    Restart();
    for (const fs::path& p : SavedGame::SavePaths()) {
        LoadStatus status;
        EXPECT_FALSE(SaveFile::LoadJson(p, status)) << p;
        EXPECT_EQ(status, LoadStatus::Missing) << p;
    }
    EXPECT_EQ(Preferences::GetInt(PreferenceKeys::CurrentMoney, -1), -1);
    const SoundSettings sound = SoundSettings::Load();
    EXPECT_FALSE(sound.soundOn);
    EXPECT_EQ(sound.volumePercent, 35);
}

TEST_F(SavedGameTest, RestorePutsEverySaveBackAsItWasAtTheChosenMoment) {
    SaveAll(1);
    SaveAll(2);
    SaveAll(3);
    DateBackups();
    const auto backups = SavedGame::Backups();
    ASSERT_EQ(backups.size(), 3u) << "one moment per generation, the files of one save together";
    for (const auto& m : backups)
        EXPECT_EQ(m.files, static_cast<int>(SaveFiles::All.size()));
    EXPECT_GT(backups[0].writtenAt, backups[1].writtenAt);
    EXPECT_GT(backups[1].writtenAt, backups[2].writtenAt);

    // One file's backups rotated on their own (it was written once more since): matched by time,
    // it still goes back to the same moment as the others.
    const fs::path orders = SaveFiles::PathOf(SaveFiles::Orders);
    ASSERT_TRUE(SaveFile::SaveJson(orders, Json{{"version", 4}}));
    TextFile::Flush();
    ASSERT_EQ(SaveFile::ListBackups(orders)[2].generation, 2);

    ASSERT_TRUE(SavedGame::Restore(backups[1].writtenAt));
    TextFile::Flush();
    for (const fs::path& p : SavedGame::SavePaths())
        EXPECT_EQ(VersionIn(p), 2) << p;
    EXPECT_FALSE(SavedGame::Restore(backups[2].writtenAt - std::chrono::hours(1)))
        << "no save has a backup that old";
}

TEST_F(SavedGameTest, RestoreIsOfferedOnceASaveWasFoundDamaged) {
    SaveAll(1);
    SaveAll(2);
    EXPECT_FALSE(SavedGame::NewestSaveUnreadable());
    const fs::path orders = SaveFiles::PathOf(SaveFiles::Orders);
    // Damage that is not one of the saves offers nothing.
    ASSERT_TRUE(TextFile::WriteAll(dataDir / "other.json", "{ cut"));
    LoadStatus status;
    (void)SaveFile::LoadJson(dataDir / "other.json", status);
    EXPECT_FALSE(SavedGame::NewestSaveUnreadable());

    fs::resize_file(orders, 5);  // cut short
    (void)SaveFile::LoadJson(orders, status);
    EXPECT_EQ(status, LoadStatus::RecoveredFromBackup);
    EXPECT_TRUE(SavedGame::NewestSaveUnreadable());
    Restart();
    EXPECT_FALSE(SavedGame::NewestSaveUnreadable()) << "a new run starts without";
}

TEST_F(SavedGameTest, SoundSettingsDefaultsAndBadStoredValues) {
    struct Case {
        int storedOn, storedVolume;
        bool on;
        int volume;
        float master;
    };
    const Case cases[] = {
        {1, 100, true, 100, 1.0f}, {0, 80, false, 80, 0.0f}, {1, 250, true, 100, 1.0f},
        {1, -4, true, 0, 0.0f},    {7, 50, true, 50, 0.5f},
    };
    EXPECT_TRUE(SoundSettings::Load().soundOn) << "on when never written";
    EXPECT_EQ(SoundSettings::Load().volumePercent, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedVolume);
        Preferences::SetInt(SoundSettings::kSoundOnKey, c.storedOn);
        Preferences::SetInt(SoundSettings::kVolumeKey, c.storedVolume);
        const SoundSettings s = SoundSettings::Load();
        EXPECT_EQ(s.soundOn, c.on);
        EXPECT_EQ(s.volumePercent, c.volume);
        EXPECT_FLOAT_EQ(s.MasterVolume(), c.master);
    }
}

}  // namespace
}  // namespace loam::game
