/*
 * Drives the preference store and the save files through real files in the test's data directory,
 * then checks what a later start or load gets back. Preferences go through a restart, a killed
 * child process and a ruined database. Records go through SaveFile, which sits on TextFile's text
 * and backups. The damage is done with plain streams, behind the storage code's back, so backups
 * stay as the last Flush left them. Flush therefore has to come before the damage wherever a test
 * counts on a backup or removes one.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "engine/storage/Preferences.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/TextFile.h"
#include "tests/support/EngineTest.h"

namespace loam {
namespace {

struct Slot {
    std::string name;
    int count = 0;
};
LOAM_RECORD(Slot, name, count)

struct Bag {
    int weight = 0;
    std::vector<Slot> slots;
    bool flag = false;
    // The default is not zero, so a load that leaves the field alone can be told from one that
    // zeroes it.
    int level = 3;
};
// The saved text lists the fields in this order, and the pretty-print test compares it exactly, so
// reordering or renaming a field here breaks that test.
LOAM_RECORD(Bag, weight, slots, flag, level)

using StorageTest = test::EngineTest;

TEST_F(StorageTest, PreferencesSurviveARestartAndDefaultWhenNeverWritten) {
    EXPECT_EQ(Preferences::GetInt("CurrentMoney"), 0);
    EXPECT_EQ(Preferences::GetInt("CurBatteryEnergy", 30), 30);
    Preferences::SetInt("CurrentMoney", 50);
    // The second value for the same key must replace the first: 70, not 50, is expected after the
    // restart.
    Preferences::SetInt("CurrentMoney", 70);
    Preferences::SetInt("isMoneyGifted", 1);
    Restart();
    EXPECT_EQ(Preferences::GetInt("CurrentMoney"), 70);
    EXPECT_EQ(Preferences::GetInt("isMoneyGifted"), 1);
    EXPECT_TRUE(Preferences::HasKey("CurrentMoney"));
    EXPECT_FALSE(Preferences::HasKey("nothing"));
}

TEST_F(StorageTest, PreferenceWriteIsDurableAgainstAKill) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        Preferences::SetInt("k", 123);
        // SIGKILL cannot be caught, so no destructor or exit handler runs, and whatever SetInt had
        // not yet handed over is lost with the process.
        raise(SIGKILL);  // no clean shutdown of the store
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Confirms that the child died by the signal; a normal exit could have closed the store and
    // proved nothing.
    ASSERT_TRUE(WIFSIGNALED(status));
    // The parent's engine was running before the fork, so it is restarted to read the value from
    // the store afresh.
    Restart();
    EXPECT_EQ(Preferences::GetInt("k"), 123);
}

TEST_F(StorageTest, DamagedPreferenceStoreIsKeptAndReplaced) {
    Preferences::SetInt("a", 1);
    // The engine is shut down first, so that the file is overwritten while no open database is
    // using it.
    engine.reset();
    {
        std::ofstream f(dataDir / "prefs.sqlite", std::ios::trunc);
        f << "this is not a database at all, not even close to one";
    }
    // SQLite can replay a leftover write-ahead log, which could bring back the old value; remove
    // does not mind if the file is absent.
    std::filesystem::remove(dataDir / "prefs.sqlite-wal");
    std::filesystem::remove(dataDir / "prefs.sqlite-shm");
    StartEngine();
    // The fallback -1 differs from the stored 1 and from the usual default 0, so it can only mean
    // that the key is gone.
    EXPECT_EQ(Preferences::GetInt("a", -1), -1);
    Preferences::SetInt("a", 2);
    EXPECT_TRUE(std::filesystem::exists(dataDir / "prefs.sqlite.corrupt"));
    Restart();
    EXPECT_EQ(Preferences::GetInt("a"), 2);
}

TEST_F(StorageTest, RecordsArePrettyPrintedInDeclarationOrder) {
    Bag bag{3, {{"Gold", 2}}, true, 3};
    auto path = dataDir / "bag.json";
    ASSERT_TRUE(SaveFile::Save(path, bag));
    std::string text = *TextFile::ReadAll(path);
    EXPECT_EQ(text,
              "{\n    \"weight\": 3,\n    \"slots\": [\n        {\n            \"name\": \"Gold\",\n"
              "            \"count\": 2\n        }\n    ],\n    \"flag\": true,\n    \"level\": 3\n}");
    Bag back;
    EXPECT_EQ(SaveFile::Load(path, back), LoadStatus::Loaded);
    EXPECT_EQ(back.slots.at(0).name, "Gold");
    EXPECT_TRUE(back.flag);
}

TEST_F(StorageTest, MissingFieldsKeepDefaultsAndMissingFileIsReported) {
    auto path = dataDir / "partial.json";
    ASSERT_TRUE(TextFile::WriteAll(path, "{\"weight\": 9}"));
    Bag bag;
    EXPECT_EQ(SaveFile::Load(path, bag), LoadStatus::Loaded);
    EXPECT_EQ(bag.weight, 9);
    EXPECT_EQ(bag.level, 3);
    Bag none;
    EXPECT_EQ(SaveFile::Load(dataDir / "absent.json", none), LoadStatus::Missing);
}

TEST_F(StorageTest, CorruptSaveFileIsKeptAndTheLastGoodCopyIsUsed) {
    auto path = dataDir / "orders.json";
    ASSERT_TRUE(SaveFile::Save(path, Bag{5, {}, false, 1}));
    TextFile::Flush();  // the good version reaches the disk and its backup
    {
        std::ofstream f(path, std::ios::trunc);
        f << "{\"weight\": 5, \"slo";  // torn write, as after a power cut
    }
    Bag bag;
    EXPECT_EQ(SaveFile::Load(path, bag), LoadStatus::RecoveredFromBackup);
    EXPECT_EQ(bag.weight, 5);
    EXPECT_TRUE(std::filesystem::exists(SaveFile::CorruptPath(path)));
    // The text written above has 18 characters, so column 19 is where the input ends, inside the
    // key that starts with slo. The count of 1 also requires that the damage is logged once.
    EXPECT_EQ(Log::Count(
                  "Save file " + path.string() +
                  " cannot be parsed ("
                  "[json.exception.parse_error.101] parse error at line 1, column 19: "
                  "syntax error while parsing object key - invalid string: missing closing quote; last read: "
                  "'\"slo'; expected string literal); it is kept as orders.json.corrupt"),
              1);
    Bag again;
    EXPECT_EQ(SaveFile::Load(path, again), LoadStatus::Loaded) << "the good copy is back in place";
}

TEST_F(StorageTest, CorruptSaveFileWithoutBackupFallsBackToInitialState) {
    auto path = dataDir / "inventory.json";
    ASSERT_TRUE(TextFile::WriteAll(path, "[1, 2"));
    TextFile::Flush();
    // Without this the load could find a backup and would not have to report Corrupt.
    std::filesystem::remove(TextFile::BackupPath(path));
    {
        std::ofstream f(path, std::ios::trunc);
        f << "[1, 2";
    }
    Bag bag;
    // Neither the default 0 nor a value from the file, so finding 4 afterwards shows that a failed
    // load leaves the caller's record alone.
    bag.weight = 4;
    EXPECT_EQ(SaveFile::Load(path, bag), LoadStatus::Corrupt);
    EXPECT_EQ(bag.weight, 4);
    EXPECT_TRUE(std::filesystem::exists(SaveFile::CorruptPath(path)));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(StorageTest, WrongShapeCountsAsDamaged) {
    auto path = dataDir / "shape.json";
    // This is valid JSON, so the parser accepts it; only the conversion of a string to the int
    // field fails.
    ASSERT_TRUE(TextFile::WriteAll(path, "{\"weight\": \"heavy\"}"));
    TextFile::Flush();
    std::filesystem::remove(TextFile::BackupPath(path));
    Bag bag;
    EXPECT_EQ(SaveFile::Load(path, bag), LoadStatus::Corrupt);
    EXPECT_EQ(bag.weight, 0);
}

// A child process rewrites a file with two alternating large contents and is killed at some
// moment; the file then holds one of them whole.
TEST_F(StorageTest, AKillDuringAWriteLeavesOldOrNewContentNeverAMix) {
    // Each content is 1 MiB of a single letter, so a short file or one with both letters equals
    // neither string.
    const std::string a(1 << 20, 'a'), b(1 << 20, 'b');
    auto path = dataDir / "big.json";
    ASSERT_TRUE(TextFile::WriteAll(path, a));
    TextFile::Flush();
    for (int round = 0; round < 5; ++round) {
        int pipefd[2];
        ASSERT_EQ(pipe(pipefd), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(pipefd[0]);
            char c = 1;
            for (int i = 0;; ++i) {
                (void)TextFile::WriteAll(path, (i % 2) ? a : b);
                // Sent after the second write, so the parent starts its delay when the child is
                // already in the rewriting loop. That loop ends only by the kill.
                if (i == 1) (void)!write(pipefd[1], &c, 1);
            }
        }
        // With the parent's write end closed, read returns 0 if the child dies early, instead of
        // waiting forever.
        close(pipefd[1]);
        char c;
        ASSERT_EQ(read(pipefd[0], &c, 1), 1);
        // The delay grows from 500 to 7300 microseconds over the five rounds, so the kill lands at
        // different points of a write.
        usleep(static_cast<useconds_t>(500 + round * 1700));
        kill(pid, SIGKILL);
        // Waits until the child is really gone, so nothing is still writing when the file is read.
        waitpid(pid, nullptr, 0);
        close(pipefd[0]);
        std::string text = *TextFile::ReadAll(path);
        EXPECT_TRUE(text == a || text == b) << "round " << round << ": " << text.size() << " bytes";
    }
}

}  // namespace
}  // namespace loam
