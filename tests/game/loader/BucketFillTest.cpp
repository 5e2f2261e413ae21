// The bucket's fill and its unloading by tilt, with the real rig on a bare bucket object.
#include <gtest/gtest.h>

#include "engine/core/Quaternion.h"
#include "game/loader/BucketSoilSpawnerManager.h"
#include "game/loader/BucketTerrainDiggerScript.h"
#include "game/loader/DirtFilnessManagerScript.h"
#include "game/world/DugOutSoilPieceScript.h"
#include "tests/game/loader/SoilRoadFixture.h"
#include "tests/game/ui/TutorialTestScene.h"

namespace loam::test {
namespace {

using game::DirtFilnessManagerScript;
using game::OreType;

// Checks how the bucket's fill count, its list of ores and the heap on show stay in step while
// soil comes in, is taken out or falls out by tilt. Soil enters through the static terrain volumes
// that FixedUpdate drains, through AddVolumeToTheBucket, or through Dig, which writes the count
// and list directly. It leaves through MinusVolumeToTheBucket or as pieces let go by the unloader.
// Each test builds its world first, because fill() and the unloader are reached through the rig.
class BucketFillTest : public SoilRoadFixture {
protected:
    // A bucket high in the air over the terrain (nothing in its check box).
    void MakeBucketInTheAir() { MakeWorld({10, kGround + 6, 6}); }
    DirtFilnessManagerScript& fill() { return *rig.fill; }
    // Fills with `units` of each ore in turn, as digs of that ore would.
    void Dig(std::initializer_list<std::pair<OreType, int>> digs) {
        for (auto [ore, units] : digs) {
            lastOre = ore;
            fill().bucketTerrainDigger = nullptr;  // no digger: the ore is set below
            // One list entry goes in per unit and the count grows by the same amount, since later
            // removals rely on the two matching. These direct writes do not go through
            // AddVolumeToTheBucket, so a test must keep its digs within the capacity itself.
            fill().dugOres.insert(fill().dugOres.end(), static_cast<size_t>(units), ore);
            fill().CurFillness += units;
        }
        // The direct writes above leave the heap's material as it was, so it is chosen once after
        // the last dig.
        fill().ChoseCorrectSoilMat();
    }
    OreType lastOre = OreType::None;
};

TEST_F(BucketFillTest, TheIntakeTakesWholeUnitsUpToTheCapacity) {
    MakeBucketInTheAir();
    fill().MaxCapacity = 100;
    struct {
        const char* name;
        int fillBefore;
        // Volume waiting to be taken in. Whatever does not become a unit is dropped: 3.7 adds 3
        // and loses 0.7, and 5 offered to a bucket at 98 of 100 adds 2 and loses 3.
        float accumulated;
        int fillAfter;
        size_t entriesAdded;
    } const cases[] = {
        {"3.7 with room", 0, 3.7f, 3, 3},
        {"98 of 100 and 5 more", 98, 5, 100, 2},
        {"full: lost", 100, 4, 100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fill().CurFillness = c.fillBefore;
        // The list is refilled to match the count set above, so that the size checks below measure
        // only what FixedUpdate adds.
        fill().dugOres.assign(static_cast<size_t>(c.fillBefore), OreType::Coal);
        // Both volumes are static and outlive a case, so each case sets them afresh.
        game::TerrainVolumeManager::bucketVolume = c.accumulated;
        game::TerrainVolumeManager::lastSavedVolume = c.accumulated;
        fill().FixedUpdate();
        EXPECT_EQ(fill().CurFillness, c.fillAfter);
        EXPECT_EQ(fill().dugOres.size(), static_cast<size_t>(c.fillAfter));
        EXPECT_EQ(fill().dugOres.size() - static_cast<size_t>(c.fillBefore), c.entriesAdded);
        EXPECT_EQ(game::TerrainVolumeManager::lastSavedVolume, 0);
        EXPECT_EQ(game::TerrainVolumeManager::bucketVolume, 0);
    }
    // The units added take the ore of the last dig (Sand before any dig: the digger's None).
    EXPECT_EQ(fill().dugOres.back(), OreType::Coal);
    // The weight is the empty share in percent: the last case left 100 of 100, giving 0, and 25 of
    // 100 below gives 75.
    EXPECT_FLOAT_EQ(fill().HeapBlendWeight(), 0);
    EXPECT_TRUE(fill().isBucketFull());
    fill().CurFillness = 25;
    EXPECT_FLOAT_EQ(fill().HeapBlendWeight(), 75);
}

TEST_F(BucketFillTest, TheHeapShowsTheMostCommonSoilFirstSeenWinningTies) {
    MakeBucketInTheAir();
    struct {
        std::vector<OreType> ores;
        // In the last case Gold and Coal both count 2, and Gold wins because it stands first in
        // the list.
        OreType shown;
    } const cases[] = {
        {{OreType::Sand, OreType::Sand, OreType::Coal, OreType::Coal, OreType::Coal}, OreType::Coal},
        {{OreType::Sand, OreType::Coal}, OreType::Sand},
        {{OreType::Gold, OreType::Coal, OreType::Coal, OreType::Gold}, OreType::Gold},
    };
    for (const auto& c : cases) {
        fill().dugOres = c.ores;
        fill().CurFillness = static_cast<int>(c.ores.size());
        EXPECT_EQ(fill().GetMostCommonOreType(), c.shown);
        fill().ChoseCorrectSoilMat();
        EXPECT_EQ(rig.heap->material(), look.materials[static_cast<size_t>(c.shown)]);
    }
    // A material list too short for the soil: the heap keeps its material.
    fill().bucketSoilMaterials.resize(3);
    // Gold was also the last soil shown by the loop, so the material expected below is the one the
    // heap already had.
    fill().dugOres = {OreType::Gold};
    fill().ChoseCorrectSoilMat();
    EXPECT_EQ(rig.heap->material(), look.materials[static_cast<size_t>(OreType::Gold)]);
}

TEST_F(BucketFillTest, RemovingPopsLastInFirstOutAndKeepsOneEntryPerUnit) {
    MakeBucketInTheAir();
    Dig({{OreType::Coal, 2}, {OreType::Gold, 1}});
    // The list is Coal, Coal, Gold, and removal takes from its end: Gold goes first, then a Coal,
    // leaving one Coal.
    EXPECT_EQ(fill().MinusVolumeToTheBucket(1), OreType::Gold);
    EXPECT_EQ(fill().MinusVolumeToTheBucket(1), OreType::Coal);
    EXPECT_EQ(fill().dugOres.size(), 1u);
    EXPECT_EQ(fill().CurFillness, 1);
    // More than there is: the last unit's soil, empty bucket, empty list.
    Dig({{OreType::Sand, 3}});
    // The list is now one Coal under three Sand. Asking for 10 pops all four, and the answer is
    // the soil popped last, the Coal at the bottom.
    EXPECT_EQ(fill().MinusVolumeToTheBucket(10), OreType::Coal);
    EXPECT_EQ(fill().CurFillness, 0);
    EXPECT_TRUE(fill().dugOres.empty());
    // Empty: None, and the heap's warning about the empty list.
    Log::ClearCaptured();
    EXPECT_EQ(fill().MinusVolumeToTheBucket(1), OreType::None);
    bool warned = false;
    for (const auto& l : Log::Captured())
        warned |= l.text == "Список dugOres пустой или null.";
    EXPECT_TRUE(warned);
}

TEST_F(BucketFillTest, ACapacityOfZeroDividesNothing) {
    MakeBucketInTheAir();
    fill().MaxCapacity = 0;
    fill().AddVolumeToTheBucket(5);
    EXPECT_EQ(fill().CurFillness, 0);
    EXPECT_TRUE(fill().dugOres.empty());
    // With no capacity there is no share to work out, so the heap gets the weight of an empty
    // bucket.
    EXPECT_FLOAT_EQ(fill().HeapBlendWeight(), 100);
    fill().FixedUpdate();
    EXPECT_FLOAT_EQ(rig.heap->GetBlendShapeWeight(0), 100);
}

struct TiltCase {
    float tilt;
    bool unloads;
    // Expected seconds between pieces, read only when `unloads` is true; the zeros elsewhere are
    // not checked.
    float interval;  // with the default 1 s / 5 s
};

TEST_F(BucketFillTest, UnloadingRunsBetweenTwentyAndNinetyDegrees) {
    MakeBucketInTheAir();
    auto& unloader = *rig.unloader;
    unloader.minSpawnInterval = 1;
    unloader.maxSpawnInterval = 5;
    Dig({{OreType::Sand, 10}});
    // The intervals fall by 0.05 s per degree along a line that would reach 5 s at 10 degrees: 20
    // gives 5 - 10 * 0.05 = 4.5, 50 gives 3 and 90 gives 1. Both ends of the range, 20 and 90,
    // still unload.
    const TiltCase cases[] = {{15, false, 0}, {20, true, 4.5f}, {50, true, 3},
                              {90, true, 1},  {95, false, 0},   {-30, false, 0}};
    for (const TiltCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.tilt << " degrees");
        bucket->transform().SetRotation(Quaternion::Euler(c.tilt, 0, 0));
        // Tilt is a signed angle: the last case must read -30, not 330, to count as tipped back.
        EXPECT_NEAR(unloader.Tilt(), c.tilt, 1e-3f);
        EXPECT_EQ(unloader.CanUnload(), c.unloads);
        if (c.unloads) {
            EXPECT_NEAR(unloader.SpawnInterval(c.tilt), c.interval, 1e-5f);
        }
    }
    // Positive tilt turns the lip down: the bucket's forward points below the horizon.
    bucket->transform().SetRotation(Quaternion::Euler(50, 0, 0));
    EXPECT_LT(bucket->transform().forward().y, 0);
}

TEST_F(BucketFillTest, TippedUnloadingLetsOnePieceGoAtATimeWithTheLastUnitsSoil) {
    MakeBucketInTheAir();
    Dig({{OreType::Coal, 2}, {OreType::Gold, 1}});
    bucket->transform().SetRotation(Quaternion::Euler(90, 0, 0));
    Step(4);  // the unloader's idle look comes within 0.5 s
    Step(30);
    const auto pieces = scene().FindAll<game::DugOutSoilPieceScript>();  // active ones
    ASSERT_GE(pieces.size(), 1u);
    EXPECT_EQ(pieces.front()->soilOreType(), OreType::Gold) << "last in, first out";
    Step(120);
    EXPECT_EQ(fill().CurFillness, 0);
    // Three units went in and three pieces came out, one piece for each unit.
    EXPECT_EQ(rig.unloader->released(), 3);
    // In the soil the bucket holds its load.
    Dig({{OreType::Sand, 2}});
    // The bucket is still tipped to 90 degrees, an angle that unloads in the air, so only its
    // place 5 cm under the ground level can hold the load.
    bucket->transform().SetPosition({10, kGround - 0.05f, 6});
    Step(60);
    EXPECT_EQ(fill().CurFillness, 2);
}

TEST_F(BucketFillTest, UnloadingStartsAgainWhenTheUnloaderIsEnabledAgain) {
    MakeBucketInTheAir();
    Dig({{OreType::Sand, 20}});
    bucket->transform().SetRotation(Quaternion::Euler(90, 0, 0));
    // Disabled before the first step after tipping, so no piece can go early and the count must
    // stay at exactly 20.
    rig.unloader->SetEnabled(false);
    Step(120);
    EXPECT_EQ(fill().CurFillness, 20) << "disabled: no unloading";
    rig.unloader->SetEnabled(true);
    Step(120);
    EXPECT_LT(fill().CurFillness, 20) << "enabled again: unloading goes on";
}

TEST_F(BucketFillTest, PiecesAreUsedAgainOnceTheyHaveGone) {
    MakeBucketInTheAir();
    auto& unloader = *rig.unloader;
    // Read before the first spawn; taken later, it could already include pieces added by the loop.
    const int prewarmed = unloader.pool().size();
    // 60 pieces, each gone (as if caught) a moment after it was let go.
    Dig({{OreType::Sand, 60}});
    for (int i = 0; i < 60; ++i) {
        // Called directly, so the pieces come without tipping the bucket or waiting for the
        // interval.
        GameObject* piece = unloader.SpawnPiece();
        ASSERT_NE(piece, nullptr);
        Step();
        // Each piece is given up before the next is asked for, so one pooled piece at a time is
        // enough for all 60.
        piece->GetComponent<game::DugOutSoilPieceScript>()->DestroyObj();
    }
    EXPECT_EQ(unloader.pool().size(), prewarmed) << "no piece made while playing";
    EXPECT_EQ(unloader.pool().inUse(), 0);
}

TEST_F(BucketFillTest, AFullBucketMovesTheTutorialOnFromTheRightJoystickStep) {
    MakeTerrain();
    BuildLook();
    auto t = game::test::BuildTutorialScene(scene(), game::test::SandPool(3), 3);
    MakeBucket({10, kGround + 6, 6});
    // The terrain, tutorial and bucket are all in the scene before it begins.
    scene().Begin();
    Step();
    ASSERT_TRUE(t.tutorial->isTutorActive());
    rig.fill->StartTask(t.tutorial->PlayCurrentTutorialStep(game::TutorialStepType::RightJoystickShowStep));
    // One unit short of full must leave the step alone; the single unit added next fills the
    // bucket and moves the tutorial on.
    rig.fill->AddVolumeToTheBucket(rig.fill->MaxCapacity - 1);
    EXPECT_EQ(t.tutorial->curTutorStep(), game::TutorialStepType::RightJoystickShowStep);
    rig.fill->AddVolumeToTheBucket(1);
    EXPECT_EQ(t.tutorial->curTutorStep(), game::TutorialStepType::GroundDugUpStep);
}

}  // namespace
}  // namespace loam::test
