// Every file operation of a save sequence made to fail in turn, and every prefix of a save
// replayed as a kill or a power cut would leave the disk: each store restarts into a good state.
#include "engine/storage/FaultInjection.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>

#include "engine/core/Application.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/TextFile.h"
#include "engine/terrain/ChunkStore.h"
#include "tests/engine/storage/PowerCutModel.h"
#include "tests/engine/storage/StorageTestSupport.h"
#include "tests/support/EngineTest.h"

namespace loam {
namespace {
namespace fs = std::filesystem;
using test::Coins;

// One saved thing: what saving a value does, and what a restart reads back.
struct Subject {
    const char* name;
    // Saves `value` in `dir`; true when the store acknowledged it.
    std::function<bool(const fs::path& dir, int value)> save;
    // Reads the value back in `dir` as a new start of the game does; -1 for a state that is
    // not a good one (a damaged store that was not recovered).
    std::function<int(const fs::path& dir)> restart;
};

terrain::VoxelChunk ChunkOf(int value) {
    terrain::VoxelChunk c;
    c.SetUniformTexture(1);
    int16_t* d = c.MutableDensity();
    for (int i = 0; i < terrain::kChunkVoxels; ++i)
        d[i] = static_cast<int16_t>(value + (i % 17));  // not uniform: a real payload
    c.RecountEmpty();
    return c;
}

std::vector<Subject> Subjects() {
    return {
        {"preferences",
         [](const fs::path& dir, int v) {
             if (Application::PersistentDataPath() != dir) {
                 Preferences::Close();  // the store of another folder
                 Application::SetPersistentDataPath(dir);
             }
             return Preferences::TrySetInt("CurrentMoney", v);
         },
         [](const fs::path& dir) {
             Preferences::Close();
             Application::SetPersistentDataPath(dir);
             const int v = Preferences::GetInt("CurrentMoney", 0);
             Preferences::Close();
             return v;
         }},
        {"JSON save",
         [](const fs::path& dir, int v) {
             return SaveFile::Save(dir / "coins.json", Coins{v, true, 1});
         },
         [](const fs::path& dir) {
             Coins c;
             switch (SaveFile::Load(dir / "coins.json", c)) {
                 case LoadStatus::Loaded:
                 case LoadStatus::RecoveredFromBackup:
                     return c.gold;
                 case LoadStatus::Missing:
                 case LoadStatus::Corrupt:  // the initial state: good only if nothing was saved before
                     return 0;
                 default:
                     return -1;
             }
         }},
        {"chunk file",
         [](const fs::path& dir, int v) {
             terrain::ChunkStore store(dir);
             return store.Write({0, 0, 0}, ChunkOf(v));
         },
         [](const fs::path& dir) {
             terrain::ChunkStore store(dir);
             terrain::VoxelChunk c;
             if (!store.Read({0, 0, 0}, c)) return 0;  // the generated ground
             return static_cast<int>(c.Density(0));
         }},
    };
}

class FaultInjectionTest : public test::EngineTest {
protected:
    void TearDown() override {
        FaultInjection::Clear();
        Preferences::Close();
        Application::SetPersistentDataPath(dataDir);
        test::EngineTest::TearDown();
    }
    fs::path FreshDir() {
        const fs::path d = dataDir / ("run" + std::to_string(++runs_));
        fs::create_directories(d);
        return d;
    }
    int runs_ = 0;
};

TEST_F(FaultInjectionTest, AfterAnyFailedCallTheStateIsTheLastAcknowledgedOrTheOneBefore) {
    int injected = 0;
    for (const Subject& s : Subjects()) {
        for (FileOp op :
             {FileOp::Open, FileOp::Write, FileOp::Fsync, FileOp::Rename, FileOp::Truncate, FileOp::Unlink}) {
            // How many calls of that kind the sequence makes.
            const fs::path dry = FreshDir();
            ASSERT_TRUE(s.save(dry, 1));
            TextFile::Flush();
            FaultInjection::Clear();
            for (int v : {2, 3}) {
                ASSERT_TRUE(s.save(dry, v));
                TextFile::Flush();
            }
            const int calls = FaultInjection::Count(op);
            for (int error : {ENOSPC, EIO})
                for (int n = 1; n <= calls; ++n) {
                    SCOPED_TRACE(std::string(s.name) + ", call " + std::to_string(n) + " of kind " +
                                 std::to_string(static_cast<int>(op)) + " fails with " +
                                 std::strerror(error));
                    const fs::path dir = FreshDir();
                    ASSERT_TRUE(s.save(dir, 1));
                    TextFile::Flush();
                    FaultInjection::Clear();
                    FaultInjection::FailNth(op, n, error);
                    int last = 1, before = 1;
                    for (int v : {2, 3}) {
                        if (s.save(dir, v)) before = last, last = v;
                        TextFile::Flush();
                    }
                    injected += FaultInjection::Injected();
                    FaultInjection::Clear();
                    const int state = s.restart(dir);
                    EXPECT_TRUE(state == last || state == before)
                        << "state " << state << ", acknowledged " << last;
                    EXPECT_TRUE(s.save(dir, 4)) << "a write after the fault clears";
                    TextFile::Flush();
                    EXPECT_EQ(s.restart(dir), 4);
                }
        }
    }
    EXPECT_GT(injected, 50);
    std::printf("[ figures  ] %d failures injected\n", injected);
}

// Replays every prefix of the calls of one save as a kill and as power cuts would leave the
// disk, and restarts from each.
TEST_F(FaultInjectionTest, EveryPrefixOfASaveRestartsIntoTheOldOrTheNewState) {
    int replayed = 0;
    for (const Subject& s : Subjects()) {
        if (std::string(s.name) == "preferences")
            continue;                   // SQLite's own journal: its calls are not recorded
        for (int firstSave : {0, 1}) {  // the file's first save, and a save over a synced one
            const fs::path dir = FreshDir();
            if (firstSave == 1) {
                ASSERT_TRUE(s.save(dir, 1));
                TextFile::Flush();
            }
            const int old = firstSave == 1 ? 1 : 0;
            const test::PowerCutModel start(dir);
            FaultInjection::StartRecording();
            ASSERT_TRUE(s.save(dir, 2));
            TextFile::Flush();
            const std::vector<RecordedOp> ops = FaultInjection::StopRecording();
            ASSERT_GE(ops.size(), 8u) << "the save, its sync and its backup";
            for (size_t prefix = 0; prefix <= ops.size(); ++prefix) {
                test::PowerCutModel disk = start;
                for (size_t i = 0; i < prefix; ++i)
                    disk.Apply(ops[i]);
                for (auto cut : test::PowerCutModel::kCuts) {
                    SCOPED_TRACE(std::string(s.name) + ": " + test::PowerCutModel::Name(cut) + " after " +
                                 std::to_string(prefix) + " of " + std::to_string(ops.size()) + " calls");
                    const fs::path after = FreshDir();
                    disk.Materialise(cut, after);
                    const int state = s.restart(after);
                    EXPECT_TRUE(state == old || state == 2) << "state " << state;
                    if (cut == test::PowerCutModel::Cut::Kill && prefix == ops.size()) {
                        EXPECT_EQ(state, 2);
                    }
                    ++replayed;
                }
            }
        }
    }
    std::printf("[ figures  ] %d disk states replayed\n", replayed);
}

TEST_F(FaultInjectionTest, RotatingBackupsKeepTheLastGoodVersionsAndOneCanBeRestored) {
    SaveFile::backupPolicy().generationAge = std::chrono::seconds(0);  // every sync is a generation
    const fs::path path = dataDir / "coins.json";
    for (int v = 1; v <= 5; ++v) {
        ASSERT_TRUE(SaveFile::Save(path, Coins{v, true, 1}));
        TextFile::Flush();
    }
    const std::vector<BackupInfo> backups = SaveFile::ListBackups(path);
    ASSERT_EQ(backups.size(), static_cast<size_t>(SaveFile::kBackups));
    for (size_t g = 0; g < backups.size(); ++g) {
        EXPECT_EQ(backups[g].generation, static_cast<int>(g));
        Coins c;
        ASSERT_EQ(SaveFile::Load(backups[g].path, c), LoadStatus::Loaded);
        EXPECT_EQ(c.gold, 5 - static_cast<int>(g)) << "newest first";
    }
    EXPECT_GE(backups[0].writtenAt, backups[2].writtenAt);

    ASSERT_TRUE(SaveFile::RestoreBackup(path, 2));
    Coins restored;
    ASSERT_EQ(SaveFile::Load(path, restored), LoadStatus::Loaded);
    EXPECT_EQ(restored.gold, 3);
    TextFile::Flush();
    EXPECT_FALSE(SaveFile::RestoreBackup(path, 7)) << "no such backup";

    // The restored version is the newest backup now; the ones before it stay. A backup that is
    // itself damaged is skipped when the file is: the next good one is used.
    test::WriteRaw(path, "{");
    test::WriteRaw(DurableWriter::BackupPath(path), "{");
    Coins c;
    EXPECT_EQ(SaveFile::Load(path, c), LoadStatus::RecoveredFromBackup);
    EXPECT_EQ(c.gold, 5);
    SaveFile::backupPolicy().generationAge = std::chrono::minutes(10);
}

TEST_F(FaultInjectionTest, BackupsRotateOnlyOnceTheNewestIsAGenerationOld) {
    const fs::path path = dataDir / "coins.json";
    for (int v = 1; v <= 4; ++v) {
        ASSERT_TRUE(SaveFile::Save(path, Coins{v, true, 1}));
        TextFile::Flush();
    }
    EXPECT_EQ(SaveFile::ListBackups(path).size(), 1u) << "saves minutes apart are one generation";
    fs::last_write_time(DurableWriter::BackupPath(path),
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
    ASSERT_TRUE(SaveFile::Save(path, Coins{5, true, 1}));
    TextFile::Flush();
    const auto backups = SaveFile::ListBackups(path);
    ASSERT_EQ(backups.size(), 2u);
    Coins older;
    ASSERT_EQ(SaveFile::Load(backups[1].path, older), LoadStatus::Loaded);
    EXPECT_EQ(older.gold, 4);
}

}  // namespace
}  // namespace loam
