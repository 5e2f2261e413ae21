// The tuned bucket on real terrain: driving into soil fills it steadily, every chunk rebuild
// stays under the volume hook's limit, and digs elsewhere do not fill it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/loader/BucketTerrainDiggerScript.h"
#include "game/loader/DirtFilnessManagerScript.h"
#include "tests/game/loader/SoilRoadFixture.h"

namespace loam::test {
namespace {

class BucketFillRateTest : public SoilRoadFixture {
protected:
    // Largest positive increase reported by the volume hook since the last call (first
    // rebuilds of a chunk, which compare against 0, are left out: thousands of voxels).
    float LargestReportedIncrease() {
        float largest = 0;
        for (const auto& line : Log::Captured()) {
            const std::string prefix = "Volume difference during save: ";
            if (line.text.rfind(prefix, 0) != 0) continue;
            const float d = std::strtof(line.text.c_str() + prefix.size(), nullptr);
            if (d < 1000 && d > largest) largest = d;
        }
        Log::ClearCaptured();
        return largest;
    }
};

struct FillCase {
    float ground;  // height of the level soil (where the voxel layers sit under it differs)
    float speed;   // m/s, the loader pushing into the soil
};

class BucketFillsSteadily : public BucketFillRateTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(BucketFillsSteadily, InTenToTwentySecondsOfDrivingIntoSoil) {
    const FillCase c = GetParam();
    MakeTerrain();
    terrain->generator = std::make_shared<terrain::testing::FlatGenerator>(c.ground);
    BuildLook();
    MakeBucket({10, c.ground - 0.2f + 0.15f, 4});  // the cutting edge 0.2 m into the soil
    scene().Begin();
    movingForward = true;
    int fullAtFrame = -1, atFiveSeconds = 0, largestStepGain = 0, previous = 0;
    float largestIncrease = 0;
    for (int frame = 1; frame <= 25 * 60 && fullAtFrame < 0; ++frame) {
        bucket->transform().SetPosition(bucket->transform().position() + Vector3{0, 0, c.speed / 60});
        Step();
        largestIncrease = std::max(largestIncrease, LargestReportedIncrease());
        largestStepGain = std::max(largestStepGain, rig.fill->CurFillness - previous);
        previous = rig.fill->CurFillness;
        if (frame == 5 * 60) atFiveSeconds = rig.fill->CurFillness;
        if (rig.fill->isBucketFull()) fullAtFrame = frame;
    }
    ASSERT_GT(fullAtFrame, 0) << "not full after 25 s";
    const double seconds = fullAtFrame / 60.0;
    EXPECT_GE(seconds, 10.0);
    EXPECT_LE(seconds, 20.0);
    // Steady: a quarter or more after 5 s, and never a jump of more than a few units at once.
    EXPECT_GE(atFiveSeconds, rig.fill->MaxCapacity / 5);
    EXPECT_LE(largestStepGain, 8);
    EXPECT_GT(largestIncrease, 0);
    EXPECT_LT(largestIncrease, 10) << "a chunk rebuild the hook would not count";
    // Full: no more digging, the bucket keeps its fill.
    const int digs = rig.digger->digs();
    Step(60);
    EXPECT_EQ(rig.digger->digs(), digs);
    EXPECT_EQ(rig.fill->CurFillness, rig.fill->MaxCapacity);
    EXPECT_EQ(static_cast<int>(rig.fill->dugOres.size()), rig.fill->MaxCapacity);
}

INSTANTIATE_TEST_SUITE_P(LevelSoil, BucketFillsSteadily,
                         ::testing::Values(FillCase{8.0f, 0.8f}, FillCase{8.1f, 0.8f}, FillCase{8.2f, 0.8f},
                                           FillCase{8.3f, 0.8f}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(BucketFillRateTest, ASmallDigFarAwayDoesNotFillTheBucket) {
    MakeWorld({10, kGround + 0.15f, 6});  // the bucket resting on the soil, not moving
    Step(10);
    // Shovel-sized digs creeping towards a chunk border: the crater's edge reaches a few voxels
    // into the next chunk, whose rebuild reports a small increase the accumulator counts.
    float reported = 0;
    for (int i = 0; i < 12; ++i) {
        const Vector3 at{30, kGround, 16 - 3.5f + 0.25f * static_cast<float>(i)};
        terrain->Modify(at, terrain::BrushType::Sphere, terrain::ActionType::Dig, 0, 0.5f, 2.5f);
        reported += game::TerrainVolumeManager::lastSavedVolume;
        Step();
    }
    EXPECT_GT(reported, 0) << "the case needs a small increase the accumulator counts";
    EXPECT_EQ(rig.fill->CurFillness, 0);
    EXPECT_EQ(game::TerrainVolumeManager::lastSavedVolume, 0) << "drained all the same";

    // The bucket's own digs still count.
    movingForward = true;
    for (int i = 0; i < 180 && rig.fill->CurFillness == 0; ++i) {
        bucket->transform().SetPosition(bucket->transform().position() + Vector3{0, 0, 1.0f / 60});
        Step();
    }
    EXPECT_GT(rig.fill->CurFillness, 0);
}

}  // namespace
}  // namespace loam::test
