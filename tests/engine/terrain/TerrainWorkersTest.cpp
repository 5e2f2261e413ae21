#include "engine/terrain/TerrainWorkers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/terrain/VoxelTerrain.h"
#include "tests/engine/terrain/TestGenerators.h"
#include "tests/support/EngineTest.h"

namespace loam::terrain {
namespace {

// Thread ids of the jobs that ran, in no particular order.
struct Ran {
    std::mutex mutex;
    std::vector<std::thread::id> threads;
    void Add() {
        std::lock_guard lock(mutex);
        threads.push_back(std::this_thread::get_id());
    }
    // While jobs may still run: read under the lock.
    size_t Count() {
        std::lock_guard lock(mutex);
        return threads.size();
    }
};

TEST(TerrainWorkersTest, WaitRunsOnlyItsOwnGroupOnTheCallingThread) {
    TerrainWorkers pool(1);
    // Keep the one worker busy so that everything else stays queued when Wait starts.
    std::atomic<bool> started{false}, release{false};
    pool.Submit([&] {
        started = true;
        while (!release)
            std::this_thread::yield();
    });
    while (!started)
        std::this_thread::yield();
    Ran background, own, other;
    JobGroup group, otherGroup;
    pool.Submit([&] { background.Add(); });  // e.g. releasing replaced meshes
    pool.SubmitAll({[&] { own.Add(); }, [&] { own.Add(); }, [&] { own.Add(); }}, &group);
    pool.Submit([&] { other.Add(); }, &otherGroup);
    pool.Wait(group);
    ASSERT_TRUE(group.Finished());
    EXPECT_EQ(own.threads, std::vector<std::thread::id>(3, std::this_thread::get_id()));
    EXPECT_TRUE(background.threads.empty());
    EXPECT_TRUE(other.threads.empty());
    EXPECT_FALSE(otherGroup.Finished());

    release = true;
    pool.Wait(otherGroup);  // the worker is free again; either thread may take it
    EXPECT_EQ(other.threads.size(), 1u);
    while (background.Count() == 0)  // a background job is the worker's alone
        std::this_thread::yield();
    EXPECT_NE(background.threads[0], std::this_thread::get_id());
}

TEST(TerrainWorkersTest, AThrowingJobIsRecordedLoggedAndStillCountsAsFinished) {
    Log::ClearCaptured();
    for (int threads : {0, 2}) {
        SCOPED_TRACE(threads);
        TerrainWorkers pool(threads);
        EXPECT_FALSE(pool.Failed());
        EXPECT_EQ(pool.FirstFailure(), "");
        JobGroup group;
        std::atomic<int> ran{0};
        pool.SubmitAll(
            {[&] { ++ran; }, [] { throw std::runtime_error("out of memory meshing"); }, [&] { ++ran; }},
            &group);
        pool.Wait(group);
        EXPECT_EQ(ran, 2);
        EXPECT_TRUE(pool.Failed());
        EXPECT_EQ(pool.FirstFailure(), "out of memory meshing");
        // Later failures keep the first one, and the pool goes on working.
        JobGroup again;
        pool.SubmitAll({[] { throw 42; }, [&] { ++ran; }}, &again);
        pool.Wait(again);
        EXPECT_EQ(ran, 3);
        EXPECT_EQ(pool.FirstFailure(), "out of memory meshing");
    }
    EXPECT_TRUE(Log::Contains("A terrain worker job failed: out of memory meshing", LogLevel::Error));
}

// Solid below 4 m; one chunk's generation throws.
class FailingGenerator : public TerrainGenerator {
public:
    void Generate(ChunkCoord c, VoxelChunk& chunk) const override {
        if (c.x == 1 && c.y == 0 && c.z == 1) throw std::runtime_error("generator failed at 1 0 1");
        ground_.Generate(c, chunk);
    }

private:
    testing::FlatGenerator ground_{4.0f};
};

class TerrainWorkerFailureTest : public loam::test::EngineTest {};

TEST_F(TerrainWorkerFailureTest, AFailedGenerationJobLeavesAirIsReportedOnceAndTheRestWorks) {
    GameObject* go = scene().CreateObject("Terrain");
    auto* t = go->AddComponent<VoxelTerrain>();
    t->generator = std::make_shared<FailingGenerator>();
    t->worldChunks = {2, 1, 2};
    t->workerThreads = 2;
    std::vector<std::string> raised;
    t->workerFailed.Subscribe([&](const std::string& what) { raised.push_back(what); });
    scene().Begin();
    EXPECT_EQ(t->WorkerFailure(), "generator failed at 1 0 1");
    Step(3);
    EXPECT_EQ(raised, std::vector<std::string>{"generator failed at 1 0 1"});
    EXPECT_TRUE(Log::Contains("A terrain worker job failed: generator failed at 1 0 1", LogLevel::Error));
    EXPECT_GT(t->DensityAt({24, 2, 24}), 0);  // the failed chunk is air
    EXPECT_LE(t->DensityAt({8, 2, 8}), 0);    // the others are generated
    TerrainRaycastHit hit;
    ASSERT_TRUE(t->Raycast({8, 10, 8}, Vector3::down(), 20, hit));
    EXPECT_NEAR(hit.point.y, 4.0f, 1e-3f);
    // Editing goes on.
    t->Modify({8, 4, 8}, BrushType::Sphere, ActionType::Dig, 0, 0.5f, 1.5f);
    EXPECT_GT(t->DensityAt({8, 3.5f, 8}), 0);
}

}  // namespace
}  // namespace loam::terrain
