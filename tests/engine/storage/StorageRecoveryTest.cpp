// "Saving works again" only after a write that began after the failure: a sync finishing late of
// a file written before the disk filled up says nothing about the disk now.
#include <gtest/gtest.h>

#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/storage/DurableWriter.h"
#include "engine/storage/FaultInjection.h"
#include "engine/storage/StorageHealth.h"
#include "engine/storage/TextFile.h"
#include "tests/support/EngineTest.h"

namespace loam {
namespace {

class StorageRecovery : public test::EngineTest {
protected:
    void TearDown() override {
        Release();
        FaultInjection::SetHook({});
        FaultInjection::Clear();
        TextFile::Flush();
        EngineTest::TearDown();
    }
    // Holds the background thread at its first sync until Release.
    void HoldTheSyncs() {
        const std::thread::id main = std::this_thread::get_id();
        FaultInjection::SetHook([this, main](FileOp op) {
            if (op != FileOp::Fsync || std::this_thread::get_id() == main) return;
            std::unique_lock lock(mutex_);
            held_ = true;
            heldChanged_.notify_all();
            heldChanged_.wait(lock, [this] { return released_; });
        });
    }
    void WaitUntilHeld() {
        std::unique_lock lock(mutex_);
        heldChanged_.wait(lock, [this] { return held_; });
    }
    void Release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        heldChanged_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable heldChanged_;
    bool held_ = false, released_ = false;
};

TEST_F(StorageRecovery, ALateSyncOfAnEarlierWriteIsNotARecovery) {
    HoldTheSyncs();
    // A file without backups (so its late sync writes nothing the full disk would refuse).
    ASSERT_TRUE(DurableWriter::Replace(dataDir / "before.json", "{}", BackupPolicy{0}));  // its sync is held
    WaitUntilHeld();
    FaultInjection::FailNth(FileOp::Write, 1, ENOSPC, true);
    EXPECT_FALSE(TextFile::WriteAll(dataDir / "during.json", "{}"));
    EXPECT_FALSE(StorageHealth::Healthy());
    Release();
    TextFile::Flush();  // the earlier file is synced now
    EXPECT_FALSE(StorageHealth::Healthy()) << "the disk is still full";

    FaultInjection::Clear();
    ASSERT_TRUE(TextFile::WriteAll(dataDir / "after.json", "{}"));
    TextFile::Flush();
    EXPECT_TRUE(StorageHealth::Healthy()) << "a write made after the failure is on the disk";
    EXPECT_TRUE(Log::Contains("Saving works again", LogLevel::Warning));
}

}  // namespace
}  // namespace loam
