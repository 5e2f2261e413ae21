// The bucket's terrain check and ore lookup on real terrain, with a bare bucket object.
#include <gtest/gtest.h>

#include "content/SoilPieceTemplates.h"
#include "engine/physics/Physics.h"
#include "game/loader/BucketTerrainDiggerScript.h"
#include "game/loader/DirtFilnessManagerScript.h"
#include "tests/game/loader/SoilRoadFixture.h"

namespace loam::test {
namespace {

using game::OreType;

// Drives the digger one check at a time instead of stepping the scene, so a test can attribute
// each dig to a single position and direction of movement.
class BucketDiggerTest : public SoilRoadFixture {
protected:
    // Cutting edge 0.2 m into the soil / 2 m above it.
    static constexpr float kInSoil = kGround - 0.2f + 0.15f;
    static constexpr float kInAir = kGround + 2.0f;

    // Changes only the height, so the bucket stays over the same spot. The cutting edge lies 0.15
    // m below the position set here, which puts the position 0.05 m under the ground for an edge
    // 0.2 m deep.
    void PutBucket(float y) {
        Vector3 p = bucket->transform().position();
        bucket->transform().SetPosition({p.x, y, p.z});
    }
    void Check() {
        // The bucket was moved through its transform, so physics has to take over the new position
        // before the check queries it.
        Physics::SyncTransforms();
        rig.digger->CheckTerrain();
    }
};

// The zone flag and the dig are expected separately, because soil alone sets the flag while
// digging also needs forward movement.
struct CheckCase {
    const char* name;
    bool inSoil;
    bool forward;
    bool zoneAfter;
    bool digs;
};

TEST_F(BucketDiggerTest, TheCheckDigsOnlyInSoilWhileMovingForward) {
    MakeWorld({10, kInAir, 6});
    const CheckCase cases[] = {
        {"standing in soil", true, false, true, false},
        {"reversing in soil", true, false, true, false},
        {"moving forward in soil", true, true, true, true},
        {"moving forward in the air", false, true, false, false},
    };
    // The cases share one world and run in order. The last one therefore also shows that the flag,
    // true after the third, is cleared in the air.
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        PutBucket(c.inSoil ? kInSoil : kInAir);
        movingForward = c.forward;
        // The counter keeps running across cases, so only its difference tells whether this check
        // dug.
        const int digs = rig.digger->digs();
        Check();
        EXPECT_EQ(rig.digger->isTerrainInBucketZone(), c.zoneAfter);
        EXPECT_EQ(rig.digger->digs() - digs, c.digs ? 1 : 0);
    }
}

TEST_F(BucketDiggerTest, AFullBucketStopsDiggingAndKeepsItsZoneUntilLifted) {
    MakeWorld({10, kInSoil, 6});
    movingForward = true;
    // The first check happens with room in the bucket and sets the zone flag that the full bucket
    // must then keep.
    Check();
    ASSERT_TRUE(rig.digger->isTerrainInBucketZone());
    // Adding the whole capacity fills the bucket whatever it held before.
    rig.fill->AddVolumeToTheBucket(rig.fill->MaxCapacity);
    ASSERT_TRUE(rig.fill->isBucketFull());
    const int digs = rig.digger->digs();
    Check();
    EXPECT_EQ(rig.digger->digs(), digs) << "a full bucket does not dig";
    EXPECT_TRUE(rig.digger->isTerrainInBucketZone()) << "keeps its last value";
    PutBucket(kInAir);
    // Being full blocks the digging but not this update: once out of the soil, the flag still
    // drops.
    Check();
    EXPECT_FALSE(rig.digger->isTerrainInBucketZone());
}

TEST_F(BucketDiggerTest, TheOreIsTheAreasAtTheBucketAndSandOutside) {
    MakeTerrain();
    BuildLook();
    MakeBucket({10, kInSoil, 6});
    // Two overlapping areas at x = 10 (the later one wins), a None area at x = 30.
    content::PlaceOreArea(scene(), "CoalArea", {10, kGround - 1, 6}, {4, 3, 4},
                          static_cast<int>(OreType::Coal));
    // The bucket is tested at z 6, the Coal area's own z, and still gets Gold, so the order of
    // placement decides and not the distance.
    content::PlaceOreArea(scene(), "GoldArea", {10, kGround - 1, 7}, {4, 3, 4},
                          static_cast<int>(OreType::Gold));
    content::PlaceOreArea(scene(), "NoneArea", {30, kGround - 1, 6}, {4, 3, 4},
                          static_cast<int>(OreType::None));
    // Terrain, bucket and areas are all in place before the scene begins.
    scene().Begin();
    movingForward = true;

    // Sand at x 20 is the result where no area lies. The None area reports None as it is, though
    // its texture is the same 0 as for Sand.
    struct {
        float x, z;
        OreType ore;
        int texture;
    } const cases[] = {{10, 6, OreType::Gold, 1}, {20, 6, OreType::Sand, 0}, {30, 6, OreType::None, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "at x " << c.x);
        bucket->transform().SetPosition({c.x, kInSoil, c.z});
        Check();
        EXPECT_EQ(rig.digger->lastDugOre(), c.ore);
        EXPECT_EQ(rig.digger->textureIndex, c.texture);
    }
    // A unit dug in the None area is kept as Sand.
    rig.fill->AddVolumeToTheBucket(2);
    // Exactly two entries also shows that the three checks above stored no units themselves; the
    // size must hold before the first entry is read.
    ASSERT_EQ(rig.fill->dugOres.size(), 2u);
    EXPECT_EQ(rig.fill->dugOres[0], OreType::Sand);
}

}  // namespace
}  // namespace loam::test
