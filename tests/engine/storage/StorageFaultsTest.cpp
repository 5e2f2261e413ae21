// Damaged, odd and unreachable store files, and failing disks: what each store does with them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "engine/storage/FaultInjection.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Quarantine.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/StorageHealth.h"
#include "engine/storage/TextFile.h"
#include "tests/engine/storage/StorageTestSupport.h"
#include "tests/support/EngineTest.h"

namespace loam {
namespace {
namespace fs = std::filesystem;
using test::Coins;
using test::LogHas;
using test::ReadRaw;
using test::WriteRaw;

// Fixture for tests that damage files while the engine is closed or make file calls fail while it
// runs. The usual course is to store good values, do the harm, start or load again, then check the
// values, the log and what was kept aside.
class StorageFaultsTest : public test::EngineTest {
protected:
    // Faults are dropped before the base class shuts down, so that the stores close without
    // injected errors and a lasting fault cannot reach the next test.
    void TearDown() override {
        FaultInjection::Clear();
        test::EngineTest::TearDown();
    }
    // Built from dataDir at each call, since one test moves dataDir elsewhere while it runs.
    fs::path Prefs() const { return dataDir / "prefs.sqlite"; }
    // A save with a good backup on the disk.
    fs::path GoodSave(const Coins& coins = {7, true, 2.5}) {
        const fs::path path = dataDir / "coins.json";
        EXPECT_TRUE(SaveFile::Save(path, coins));
        // The backup may not be on the disk before this returns, and the tests that damage the
        // save count on finding it.
        TextFile::Flush();
        return path;
    }
    // Changes the store through a connection of its own, past the engine. Call it with the engine
    // closed, so that the change is there when the store is next opened and read. A failed ASSERT
    // leaves this helper but not the test that called it.
    void Sql(const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(Prefs().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
};

// --- The preference store ---

TEST_F(StorageFaultsTest, AFolderInPlaceOfTheWriteAheadLogKeepsTheStoreAndRunsWithoutSaving) {
    Preferences::SetInt("CurrentMoney", 70);
    engine.reset();  // a clean close folds the log into the store
    // SQLite cannot open a folder as its log, so the store can be read but takes no writes.
    fs::create_directory(dataDir / "prefs.sqlite-wal");
    StartEngine();
    EXPECT_EQ(Preferences::GetInt("CurrentMoney"), 70) << "the player's values are still read";
    EXPECT_FALSE(Preferences::IsSaving());
    EXPECT_FALSE(fs::exists(Quarantine::PathOf(Prefs()))) << "a good store is not damaged";
    EXPECT_TRUE(LogHas("Preference store " + Prefs().string() + " cannot be written (", LogLevel::Error));
    ASSERT_TRUE(StorageHealth::FirstFailure().has_value());
    EXPECT_EQ(StorageHealth::FirstFailure()->path, Prefs());
    Preferences::SetInt("CurrentMoney", 80);  // not saved, still read back this run
    EXPECT_EQ(Preferences::GetInt("CurrentMoney"), 80);

    engine.reset();
    fs::remove(dataDir / "prefs.sqlite-wal");  // room again
    StartEngine();
    EXPECT_TRUE(Preferences::IsSaving());
    // 70 and not 80: the value set while the log was blocked lived in memory for that run alone.
    EXPECT_EQ(Preferences::GetInt("CurrentMoney"), 70);
    // A write followed by a restart shows that saving really resumed, which IsSaving alone would
    // not prove.
    Preferences::SetInt("CurrentMoney", 90);
    Restart();
    EXPECT_EQ(Preferences::GetInt("CurrentMoney"), 90);
}

TEST_F(StorageFaultsTest, AFullDiskAtOpenNeitherDamagesNorResetsTheStore) {
    Preferences::SetInt("CurrentMoney", 70);
    Preferences::SetInt("isMoneyGifted", 1);
    engine.reset();
    // Every open of a file of the store fails for lack of room (the log and its index cannot be
    // created): a store left as it was.
    FaultInjection::FailNth(FileOp::Open, 1, ENOSPC, true);
    StartEngine();
    // The value has to be read although the log and its index cannot be created. Falling back to
    // an empty store here would look to the player like lost progress.
    EXPECT_EQ(Preferences::GetInt("CurrentMoney"), 70);
    EXPECT_FALSE(fs::exists(Quarantine::PathOf(Prefs())));
    EXPECT_EQ(StorageHealth::FirstFailure()->PlayerMessage(), "Could not save: disk full");
    engine.reset();
    // The fault is a lasting one, so it has to be cleared before the next start can open the store
    // normally.
    FaultInjection::Clear();
    StartEngine();
    EXPECT_EQ(Preferences::GetInt("CurrentMoney"), 70) << "never replaced by an empty store";
    EXPECT_EQ(Preferences::GetInt("isMoneyGifted"), 1);
}

TEST_F(StorageFaultsTest, RowsWithoutAKeyOrAnIntegerAreSkipped) {
    Preferences::SetInt("CurrentMoney", 70);
    engine.reset();
    // One row for each way to be unusable: no key, a text value, and an integer too large for an
    // int. 4294967297 is 2^32 + 1, which would turn into 1 if it were cut down to 32 bits.
    Sql("INSERT INTO prefs(key, value) VALUES(NULL, 5); INSERT INTO prefs(key, value) VALUES('odd', 'text');"
        "INSERT INTO prefs(key, value) VALUES('huge', 4294967297)");
    StartEngine();
    EXPECT_EQ(Preferences::GetInt("CurrentMoney"), 70);
    EXPECT_FALSE(Preferences::HasKey("odd"));
    EXPECT_FALSE(Preferences::HasKey("huge"));
    // The bad rows are counted into one warning and do not make the store damaged: the good row is
    // kept and saving goes on.
    EXPECT_TRUE(LogHas("3 rows without a key or an integer value are ignored", LogLevel::Warning));
    EXPECT_TRUE(Preferences::IsSaving());
}

TEST_F(StorageFaultsTest, ADamagedStoreIsFoundAtOpenAndSetAside) {
    struct Case {
        const char* name;
        void (*damage)(const fs::path&);
        const char* logged;
    };
    const Case cases[] = {
        {"a damaged page",
         [](const fs::path& p) {
             // Page 2 onwards: the table's pages. Scribble over the middle of the file.
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             // The middle of the file is well past the header, so the file still looks like a
             // database and the damage has to be found in its pages.
             f.seekp(static_cast<std::streamoff>(fs::file_size(p) / 2));
             const std::string junk(600, '\x5A');
             f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
         },
         "is damaged ("},
        {"cut one byte short", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) - 1); },
         "is cut short (its size is not a whole number of pages)"},
        {"not a database",
         [](const fs::path& p) { WriteRaw(p, "this is not a database at all, not even close"); },
         "is damaged ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins with a running engine and a working store, whatever the case before
        // left behind.
        Restart();
        Preferences::DeleteAll();
        // 400 rows with padded keys make the store many pages long. In a tiny file, the scribble
        // in the middle and the cut at the end could not be told from the loss of everything.
        for (int i = 0; i < 400; ++i)
            Preferences::SetInt("key" + std::to_string(i) + std::string(40, 'x'), i);
        // Closing folds the log into the store, so the damage hits the file that holds the rows,
        // and no log is left to restore them from.
        engine.reset();
        // A file set aside by the case before would satisfy the existence check below without this
        // case having kept anything.
        fs::remove_all(Quarantine::PathOf(Prefs()));
        c.damage(Prefs());
        StartEngine();
        (void)Preferences::GetInt("CurrentMoney");
        EXPECT_TRUE(LogHas(c.logged, LogLevel::Error));
        EXPECT_TRUE(LogHas("it is kept as prefs.sqlite.corrupt", LogLevel::Error));
        EXPECT_TRUE(fs::exists(Quarantine::PathOf(Prefs())));
        EXPECT_TRUE(Preferences::IsSaving());
        // The default of -1 equals no i, so a lost key is not counted, not even key0, whose value
        // is 0.
        int kept = 0;
        for (int i = 0; i < 400; ++i)
            kept += Preferences::GetInt("key" + std::to_string(i) + std::string(40, 'x'), -1) == i;
        // What could still be read goes into the new store (here all but the cut page's rows).
        if (std::string(c.name) == "cut one byte short") {
            // One missing byte spoils the last page alone, so at most ten of the 400 rows may be
            // lost. The other cases set no minimum, as their damage can cost far more.
            EXPECT_GE(kept, 390);
        }
        Preferences::SetInt("CurrentMoney", 5);
        Restart();
        EXPECT_EQ(Preferences::GetInt("CurrentMoney"), 5) << "the new store takes writes";
        // The first case logged "is damaged (" before this restart, so the check relies on the
        // restart beginning with a fresh log.
        EXPECT_FALSE(LogHas("damaged")) << "and opens clean";
    }
}

TEST_F(StorageFaultsTest, AStoreOfANewerGameIsReadButNeverWritten) {
    Preferences::SetInt("CurrentMoney", 70);
    engine.reset();
    // The schema number is kept in SQLite's user_version. 7 stands for a schema above the one this
    // game knows.
    Sql("PRAGMA user_version = 7");
    StartEngine();
    EXPECT_EQ(Preferences::GetInt("CurrentMoney"), 70);
    EXPECT_FALSE(Preferences::IsSaving());
    EXPECT_TRUE(LogHas("was written by a newer version of the game (schema 7)", LogLevel::Error));
    Preferences::SetInt("CurrentMoney", 1);
    // The stamp is still 7 after the restart, so the store is read-only again and the 1 set above
    // must not have reached it.
    Restart();
    EXPECT_EQ(Preferences::GetInt("CurrentMoney"), 70);
}

TEST_F(StorageFaultsTest, AnUnusableDataDirectorySaysWhatFailedAndNeverThatAStoreWasKept) {
    WriteRaw(dataDir / "a-file", "x");
    // The path runs through a regular file, so creating the folder must fail whatever rights the
    // test runs with.
    dataDir = dataDir / "a-file" / "data";  // cannot be a folder
    StartEngine();
    EXPECT_EQ(Preferences::GetInt("CurrentMoney", 3), 3);
    EXPECT_FALSE(Preferences::IsSaving());
    EXPECT_TRUE(LogHas("Preference store " + Prefs().string() + " cannot be created (", LogLevel::Error));
    // Nothing was set aside, as there was no store to begin with. A message that one was kept
    // would send the player looking for a file that does not exist.
    EXPECT_FALSE(LogHas("kept as"));
    ASSERT_TRUE(StorageHealth::FirstFailure().has_value());
    // Goes up two levels, past "data" and "a-file", back to the real folder, so that the teardown
    // works on the folder the fixture made.
    dataDir = dataDir.parent_path().parent_path();
}

// --- Save files ---

// What is not a readable regular file is not "missing": it is kept aside and the backup used.
TEST_F(StorageFaultsTest, AnUnreadableSaveIsKeptAsideAndItsBackupUsed) {
    struct Case {
        const char* name;
        void (*make)(const fs::path& save, const fs::path& dir);
        const char* reason;
    };
    // The three links share one reason because a link is refused itself and not followed.
    // Following the dangling one would give "no such file" and pass for a missing save, and
    // reading /dev/zero would never end. A FIFO could block the open while it waits for a writer.
    // The last case is a single byte over the limit.
    const Case cases[] = {
        {"dangling symlink",
         [](const fs::path& s, const fs::path& d) { fs::create_symlink(d / "nowhere", s); },
         "cannot be read: Too many levels of symbolic links"},
        {"symlink loop", [](const fs::path& s, const fs::path&) { fs::create_symlink(s, s); },
         "cannot be read: Too many levels of symbolic links"},
        {"symlink to an endless device",
         [](const fs::path& s, const fs::path&) { fs::create_symlink("/dev/zero", s); },
         "cannot be read: Too many levels of symbolic links"},
        {"FIFO", [](const fs::path& s, const fs::path&) { ASSERT_EQ(::mkfifo(s.c_str(), 0644), 0); },
         "cannot be read: not a regular file"},
        {"folder", [](const fs::path& s, const fs::path&) { fs::create_directory(s); },
         "cannot be read: not a regular file"},
        {"larger than any save",
         [](const fs::path& s, const fs::path&) { WriteRaw(s, std::string(SaveFile::kMaxBytes + 1, ' ')); },
         "cannot be read: larger than the game ever writes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        const fs::path path = GoodSave();
        // The save has to go before the odd file can take its name. The backup stays and is what
        // the load must fall back on.
        fs::remove(path);
        // Clears every generation, so that what is found under the first quarantine name below
        // comes from this case.
        for (int g = 0; g < Quarantine::kKeep; ++g)
            fs::remove_all(Quarantine::PathOf(path, g));
        c.make(path, dataDir);
        Coins coins;
        EXPECT_EQ(SaveFile::Load(path, coins), LoadStatus::RecoveredFromBackup);
        EXPECT_EQ(coins.gold, 7);
        EXPECT_TRUE(
            LogHas("Save file " + path.string() + " " + c.reason + "; it is kept as coins.json.corrupt",
                   LogLevel::Error));
        // symlink_status looks at the link itself. A plain exists() follows it, and would call the
        // dangling link absent though it was kept.
        EXPECT_TRUE(fs::exists(fs::symlink_status(Quarantine::PathOf(path)))) << "the odd file is kept";
        Coins again;
        EXPECT_EQ(SaveFile::Load(path, again), LoadStatus::Loaded) << "the good copy is back in place";
    }
}

TEST_F(StorageFaultsTest, AnOpenErrorOtherThanNoSuchFileIsNotMissing) {
    const fs::path path = GoodSave();
    // Fails the first open alone, without the lasting flag, so the open of the backup that follows
    // succeeds.
    FaultInjection::FailNth(FileOp::Open, 1, EACCES);  // as a file without read permission
    Coins coins;
    EXPECT_EQ(SaveFile::Load(path, coins), LoadStatus::RecoveredFromBackup);
    EXPECT_TRUE(
        LogHas("cannot be read: Permission denied; it is kept as coins.json.corrupt", LogLevel::Error));
    Coins none;
    // The contrast: a file that is truly not there, and has no backup, is reported as Missing and
    // not as damage.
    EXPECT_EQ(SaveFile::Load(dataDir / "never.json", none), LoadStatus::Missing);
}

// Values that do not fit their field exactly are refused, never loaded changed.
TEST_F(StorageFaultsTest, NumbersThatDoNotFitTheirFieldAreADamagedRecord) {
    // 4294967297 would wrap to 1 in 32 bits, and the next two are one step outside the range of an
    // int at either end. The last four hold no known field or are no object at all, and are
    // refused too: loading them as defaults would quietly reset the player's coins.
    const char* cases[] = {
        R"({"gold": 4294967297})",
        R"({"gold": 2147483648})",
        R"({"gold": -2147483649})",
        R"({"gold": 1e308})",
        R"({"gold": true})",
        R"({"gold": 2.5})",
        R"({"gold": null})",
        R"({"gold": "3"})",
        R"({"gifted": 1})",
        R"({"gifted": null})",
        R"({"rate": "fast"})",
        R"({"rate": true})",
        R"({})",
        R"({"other": 1})",
        R"([7])",
        R"(7)",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        Restart();
        // Saves 7 and true, so the two checks after the load can tell the backup's values from
        // anything taken out of the damaged text.
        const fs::path path = GoodSave();
        WriteRaw(path, text);
        Coins coins;
        EXPECT_EQ(SaveFile::Load(path, coins), LoadStatus::RecoveredFromBackup);
        EXPECT_EQ(coins.gold, 7);
        EXPECT_TRUE(coins.gifted);
        EXPECT_EQ(ReadRaw(Quarantine::PathOf(path)), text) << "kept as it was";
        // A backup made in the background must have had its chance to run, or the next check could
        // pass too early.
        TextFile::Flush();
        EXPECT_EQ(ReadRaw(TextFile::BackupPath(path)).find("\"gold\": 7") != std::string::npos, true)
            << "the backup is never replaced by what did not fit";
    }
}

TEST_F(StorageFaultsTest, ValuesThatFitLoadExactly) {
    const fs::path path = dataDir / "coins.json";
    // The lowest int is accepted exactly, and the integer 3 is a valid value for the
    // floating-point rate.
    WriteRaw(path, R"({"gold": -2147483648, "gifted": false, "rate": 3})");
    Coins coins;
    ASSERT_EQ(SaveFile::Load(path, coins), LoadStatus::Loaded);
    EXPECT_EQ(coins.gold, -2147483648);
    EXPECT_DOUBLE_EQ(coins.rate, 3.0);
    // "gifted" is left out here and the file still loads: a record may lack some of its fields,
    // while one with none of them is refused. Null is accepted for the rate but not for gold or
    // gifted.
    WriteRaw(path, R"({"gold": 2147483647, "rate": null})");  // a NaN is written as null
    ASSERT_EQ(SaveFile::Load(path, coins), LoadStatus::Loaded);
    EXPECT_EQ(coins.gold, 2147483647);
}

TEST_F(StorageFaultsTest, EachQuarantineKeepsTheEarlierOnesUpToTheNewestFew) {
    const fs::path path = dataDir / "coins.json";
    // Writes two files more than are kept, so the two oldest must drop out. There is no backup,
    // hence Corrupt and not a recovery.
    for (int i = 0; i < Quarantine::kKeep + 2; ++i) {
        WriteRaw(path, "damaged " + std::to_string(i));
        Coins coins;
        EXPECT_EQ(SaveFile::Load(path, coins), LoadStatus::Corrupt);
    }
    // Generation 0 is the newest. If kKeep were 3, "damaged 0" to "damaged 4" would be written,
    // and generations 0, 1 and 2 would hold 4, 3 and 2.
    for (int g = 0; g < Quarantine::kKeep; ++g)
        EXPECT_EQ(ReadRaw(Quarantine::PathOf(path, g)),
                  "damaged " + std::to_string(Quarantine::kKeep + 1 - g));
    // The generation just past the last must not exist, or the files set aside would pile up
    // without limit.
    EXPECT_FALSE(fs::exists(Quarantine::PathOf(path, Quarantine::kKeep)));
}

// --- Failures of the disk ---

TEST_F(StorageFaultsTest, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    // These are the steps that decide whether the new file takes its place, so a failure in any of
    // them makes Save return false. A failed sync is not among them: it comes later, in the
    // background, and has its own test below.
    for (FileOp op : {FileOp::Open, FileOp::Write, FileOp::Close, FileOp::Rename}) {
        SCOPED_TRACE(static_cast<int>(op));
        Restart();
        const fs::path path = GoodSave();
        FaultInjection::FailNth(op, 1, ENOSPC);
        EXPECT_FALSE(SaveFile::Save(path, Coins{9, false, 1}));
        // Cleared before the load, so that a fault not yet used up cannot hit the reading of the
        // file.
        FaultInjection::Clear();
        EXPECT_FALSE(fs::exists(path.string() + ".tmp"));
        Coins coins;
        EXPECT_EQ(SaveFile::Load(path, coins), LoadStatus::Loaded);
        // 7 is the old value. The status has to be Loaded as well, since a recovery from the
        // backup would mean that the save itself had been harmed.
        EXPECT_EQ(coins.gold, 7);
        ASSERT_TRUE(StorageHealth::FirstFailure().has_value());
        EXPECT_EQ(StorageHealth::FirstFailure()->path, path);
        EXPECT_EQ(StorageHealth::FirstFailure()->PlayerMessage(), "Could not save: disk full");
    }
}

TEST_F(StorageFaultsTest, ABackgroundSyncFailureIsRecordedLoggedAndRaisedOnTheMainThread) {
    std::vector<std::string> shown;
    StorageHealth::failed().Subscribe(
        [&shown](const StorageFailure& f) { shown.push_back(f.PlayerMessage()); });
    const fs::path path = dataDir / "coins.json";
    // The last argument makes the fault last: each sync from the first on fails until Clear, so
    // both saves below meet it.
    FaultInjection::FailNth(FileOp::Fsync, 1, ENOSPC, true);
    ASSERT_TRUE(SaveFile::Save(path, Coins{1, false, 1}));  // in place: a kill loses nothing
    ASSERT_TRUE(SaveFile::Save(path, Coins{2, false, 1}));
    // Waits for the background work, so the failure has surely happened by the next line. An empty
    // list then means that it is being held back, not that it is still to come.
    TextFile::Flush();
    EXPECT_TRUE(shown.empty()) << "raised on the main thread, in the frame";
    // One frame on the main thread delivers the failure to the subscribers, which therefore need
    // no locking of their own.
    Step();
    // An ASSERT, because front() on an empty vector is undefined.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "Could not save: disk full");
    EXPECT_FALSE(StorageHealth::Healthy());
    EXPECT_EQ(StorageHealth::FirstFailure()->operation, "sync");
    EXPECT_EQ(StorageHealth::FirstFailure()->path, path);
    // Two saves met the failing sync, yet one line is logged: a disk that stays full must not
    // flood the log.
    EXPECT_EQ(Log::Count("Cannot sync " + path.string() + ": No space left on device"), 1) << "logged once";

    FaultInjection::Clear();
    // It takes a save that is synced without error to become healthy again. Clearing the fault
    // alone reports nothing.
    ASSERT_TRUE(SaveFile::Save(path, Coins{3, false, 1}));
    TextFile::Flush();
    EXPECT_TRUE(StorageHealth::Healthy());
    EXPECT_TRUE(LogHas("Saving works again", LogLevel::Warning));
    EXPECT_EQ(StorageHealth::FirstFailure()->operation, "sync") << "the first failure stays recorded";
}

TEST_F(StorageFaultsTest, TheLogIsNeverOpenedOnAFifo) {
    const fs::path fifo = dataDir / "fifo.log";
    // Nobody reads from this FIFO, so an open for writing that waits would hang the test here
    // instead of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    Log::OpenFile(fifo);  // would wait for a reader if opened as a plain file
    Log::Info("a line");
    Log::OpenFile({});
    // The warning can be found although the log file could not be opened, so what LogHas searches
    // does not depend on that file.
    EXPECT_TRUE(LogHas("Log file " + fifo.string() + " cannot be opened", LogLevel::Warning));
}

}  // namespace
}  // namespace loam
