// Actions over several stores: captured, journaled, written, and completed after a kill.
#include "engine/storage/AtomicAction.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <map>

#include "engine/core/Application.h"

#include "engine/storage/FaultInjection.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/TextFile.h"
#include "tests/engine/storage/StorageTestSupport.h"
#include "tests/support/EngineTest.h"

namespace loam {
namespace {
namespace fs = std::filesystem;
using test::Coins;

class AtomicActionTest : public test::EngineTest {
protected:
    void TearDown() override {
        FaultInjection::Clear();
        test::EngineTest::TearDown();
    }
    fs::path Save() const { return dataDir / "coins.json"; }
    // The stores before the action: money 10, sold 0, coins 10.
    void Before() {
        Preferences::SetInt("money", 10);
        Preferences::SetInt("sold", 0);
        ASSERT_TRUE(SaveFile::Save(Save(), Coins{10, false, 1}));
        TextFile::Flush();
    }
    // The action: a sale that moves 5 from the chest file to the money and counts it.
    static bool Sell() {
        AtomicAction sale("sell");
        Preferences::SetInt("money", Preferences::GetInt("money") + 5);
        Preferences::SetInt("sold", Preferences::GetInt("sold") + 1);
        if (!SaveFile::Save(fs::path(Application::PersistentDataPath()) / "coins.json", Coins{5, true, 1}))
            return false;
        return sale.Commit();
    }
    // What a new start reads: "before", "after", or a description of a mix.
    std::string StateAfterRestart() {
        Restart();
        Coins c;
        const LoadStatus st = SaveFile::Load(Save(), c);
        const int money = Preferences::GetInt("money"), sold = Preferences::GetInt("sold");
        if (st == LoadStatus::Loaded && money == 10 && sold == 0 && c.gold == 10) return "before";
        if (st == LoadStatus::Loaded && money == 15 && sold == 1 && c.gold == 5) return "after";
        return "mix: money " + std::to_string(money) + ", sold " + std::to_string(sold) + ", coins " +
               std::to_string(c.gold);
    }
};

TEST_F(AtomicActionTest, WritesWaitForTheCommitAndReadersSeeThemAtOnce) {
    Before();
    {
        AtomicAction sale("sell");
        Preferences::SetInt("money", 15);
        ASSERT_TRUE(SaveFile::Save(Save(), Coins{5, true, 1}));
        EXPECT_EQ(Preferences::GetInt("money"), 15) << "read back at once";
        Coins onDisk;
        ASSERT_EQ(SaveFile::Load(Save(), onDisk), LoadStatus::Loaded);
        EXPECT_EQ(onDisk.gold, 10) << "not written before the commit";
        ASSERT_TRUE(sale.Commit());
        EXPECT_TRUE(fs::is_empty(ActionJournal::Folder())) << "the record goes once every store has it";
    }
    EXPECT_EQ(AtomicAction::Capturing(), nullptr);
    Preferences::SetInt("sold", 1);  // after the action: written at once
    EXPECT_EQ(StateAfterRestart(), "after");
}

TEST_F(AtomicActionTest, AnActionOpenedInsideAnotherJoinsIt) {
    Before();
    AtomicAction outer("outer");
    {
        AtomicAction inner("inner");
        Preferences::SetInt("money", 15);
        EXPECT_TRUE(inner.Commit());
    }
    Preferences::SetInt("sold", 1);
    ASSERT_TRUE(SaveFile::Save(Save(), Coins{5, true, 1}));
    ASSERT_TRUE(outer.Commit());
    EXPECT_EQ(StateAfterRestart(), "after");
}

// A child process runs the action and is killed before its k-th file operation, for every k.
TEST_F(AtomicActionTest, AKillBeforeAnyFileOperationLeavesTheStateBeforeOrAfterNeverAMix) {
    Before();
    // How many file operations the action makes (the stores' and SQLite's, syncs included).
    int total = 0;
    FaultInjection::SetHook([&total](FileOp) { ++total; });
    Restart();
    ASSERT_TRUE(Sell());
    TextFile::Flush();
    FaultInjection::Clear();
    ASSERT_GT(total, 6);
    int befores = 0, afters = 0;
    for (int k = 1; k <= total + 1; ++k) {
        SCOPED_TRACE("killed before file operation " + std::to_string(k) + " of " + std::to_string(total));
        Restart();
        Preferences::DeleteAll();
        Before();
        engine.reset();  // the child opens its own store connection
        TextFile::Flush();
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int seen = 0;
            FaultInjection::SetHook([&seen, k](FileOp) {
                if (++seen == k) raise(SIGKILL);
            });
            StartEngine();
            (void)Sell();
            TextFile::Flush();
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        const std::string state = StateAfterRestart();
        EXPECT_TRUE(state == "before" || state == "after") << state;
        (state == "after" ? afters : befores) += 1;
        EXPECT_EQ(StateAfterRestart(), state) << "a second start changes nothing (never paid twice)";
    }
    EXPECT_GT(befores, 0);
    EXPECT_GT(afters, 0);
    std::printf("[ figures  ] %d kills: %d restarted before the action, %d after it\n", total + 1, befores,
                afters);
}

// Every file operation of the action made to fail in turn (a full disk, an I/O error).
TEST_F(AtomicActionTest, AFailedWriteAtAnyPointLeavesTheStateBeforeOrAfter) {
    Before();
    Restart();
    FaultInjection::Clear();  // counts the action's calls of each kind
    ASSERT_TRUE(Sell());
    TextFile::Flush();
    const FileOp kinds[] = {FileOp::Open, FileOp::Write, FileOp::Fsync, FileOp::Rename, FileOp::Unlink};
    std::map<FileOp, int> calls;
    for (FileOp op : kinds)
        calls[op] = FaultInjection::Count(op);
    FaultInjection::Clear();
    int injected = 0;
    for (FileOp op : kinds)
        for (int n = 1; n <= calls[op]; ++n) {
            SCOPED_TRACE("call " + std::to_string(n) + " of kind " + std::to_string(static_cast<int>(op)));
            Restart();
            Preferences::DeleteAll();
            Before();
            Restart();
            FaultInjection::FailNth(op, n, ENOSPC);
            const bool committed = Sell();
            TextFile::Flush();
            injected += FaultInjection::Injected();
            FaultInjection::Clear();
            const std::string state = StateAfterRestart();
            EXPECT_TRUE(state == "before" || state == "after") << state;
            if (committed) {
                EXPECT_EQ(state, "after");
            }
        }
    EXPECT_GT(injected, 10);
    std::printf("[ figures  ] %d failures injected into the action\n", injected);
}

TEST_F(AtomicActionTest, AWaitingRecordTakesLaterDirectWritesSoAReplayNeverGoesBack) {
    Before();
    Restart();
    FaultInjection::FailNth(FileOp::Rename, 2, ENOSPC);  // the journal goes in; the save file does not
    EXPECT_FALSE(Sell());
    FaultInjection::Clear();
    EXPECT_EQ(ActionJournal::PendingCount(), 1);
    Preferences::SetInt("money", 40);  // the player earns more before the retry
    // A kill now: the next start replays the record, with the newer money.
    const fs::path journal = ActionJournal::Folder();
    std::vector<fs::path> records(fs::directory_iterator(journal), {});
    ASSERT_EQ(records.size(), 1u);
    const std::string kept = test::ReadRaw(records[0]);
    engine.reset();  // (the shutdown retries and succeeds; put the record back as a kill leaves it)
    fs::create_directories(journal);
    test::WriteRaw(records[0], kept);
    StartEngine();
    Coins c;
    EXPECT_EQ(SaveFile::Load(Save(), c), LoadStatus::Loaded);
    EXPECT_EQ(c.gold, 5);
    EXPECT_EQ(Preferences::GetInt("money"), 40);
    EXPECT_EQ(Preferences::GetInt("sold"), 1);
    EXPECT_TRUE(fs::is_empty(journal));
}

TEST_F(AtomicActionTest, AnActionWhoseJournalCannotBeWrittenWaitsAndIsWrittenOnceThereIsRoom) {
    Before();
    Restart();
    ASSERT_EQ(Preferences::GetInt("money"), 10);       // the store is open
    FaultInjection::FailNth(FileOp::Open, 1, ENOSPC);  // the journal's file cannot be created
    EXPECT_FALSE(Sell());
    FaultInjection::Clear();
    EXPECT_EQ(ActionJournal::PendingCount(), 1);
    Coins onDisk;
    ASSERT_EQ(SaveFile::Load(Save(), onDisk), LoadStatus::Loaded);
    EXPECT_EQ(onDisk.gold, 10) << "nothing written without the journal";
    EXPECT_EQ(StateAfterRestart(), "after") << "written at shutdown once there is room";
}

TEST_F(AtomicActionTest, ARecordThatCannotBeReadWasNeverCommittedAndIsSetAside) {
    Before();
    engine.reset();
    fs::create_directories(ActionJournal::Folder());
    test::WriteRaw(ActionJournal::Folder() / "0000000000000001-0000.json", "{\"action\": \"sell\", \"prefer");
    StartEngine();
    EXPECT_EQ(StateAfterRestart(), "before");
    EXPECT_TRUE(fs::exists(ActionJournal::Folder() / "0000000000000001-0000.json.corrupt"));
}

}  // namespace
}  // namespace loam
