/*
 * Checks that layer names, indices and mask bits agree in both directions, and what unknown names
 * and out-of-range indices give: -1, an empty name or no bits. The tests use the physics fixture,
 * since the name table follows the engine: a name set at run time is gone after Restart.
 */
#include <gtest/gtest.h>

#include "engine/physics/LayerMask.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/CaseName.h"

namespace loam::test {

struct LayerCase {
    const char* name;
    int layer;
};

class LayerTable : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerTable, NameAndIndexAgree) {
    const LayerCase c = GetParam();
    EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer);
    EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
    // Layer 3, for example, has the mask value 1 << 3 = 8.
    EXPECT_EQ(LayerMask::GetMask({c.name}).value, 1u << c.layer);
}

INSTANTIATE_TEST_SUITE_P(Fixed, LayerTable,
                         ::testing::Values(LayerCase{"Default", 0}, LayerCase{"Ignore Raycast", 2},
                                           LayerCase{"terrain", 3}, LayerCase{"Player", 6},
                                           LayerCase{"Interactable", 7}, LayerCase{"Treasure", 8},
                                           LayerCase{"SoilPiece", 9}, LayerCase{"Vehicle", 10}),
                         loam::test::CaseName{});

TEST_F(PhysicsTest, UnknownLayerNamesAreMinusOneAndSkippedInMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Terrain"), -1);  // names are case-sensitive
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    // 31 is the last bit of a mask but has no name; 32 is past the end.
    EXPECT_EQ(LayerMask::LayerToName(31), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    // The unknown name is logged and adds no bit, so the value is 8 + 64 = 72.
    EXPECT_EQ(LayerMask::GetMask({"terrain", "nope", "Player"}).value, (1u << 3) | (1u << 6));
    EXPECT_TRUE(Log::Contains("LayerMask: no layer is named 'nope'", LogLevel::Warning));
}

TEST_F(PhysicsTest, MaskOperations) {
    const LayerMask m = LayerMask::FromLayer(3) | LayerMask::FromLayer(9);
    EXPECT_TRUE(m.Contains(3));
    EXPECT_TRUE(m.Contains(9));
    EXPECT_FALSE(m.Contains(0));
    // Indices outside the mask answer false, and FromLayer(40) below sets no bit.
    EXPECT_FALSE(m.Contains(-1));
    EXPECT_FALSE(m.Contains(32));
    EXPECT_EQ((~m).Contains(3), false);
    EXPECT_EQ(LayerMask::FromLayer(40), LayerMask::Nothing());
}

TEST_F(PhysicsTest, RunTimeLayerNamesLastForTheEngine) {
    EXPECT_FALSE(LayerMask::SetLayerName(3, "rock"));     // a fixed layer
    // A second layer called Player would make NameToLayer ambiguous.
    EXPECT_FALSE(LayerMask::SetLayerName(12, "Player"));  // a name in use
    ASSERT_TRUE(LayerMask::SetLayerName(12, "Bucket"));
    EXPECT_EQ(LayerMask::NameToLayer("Bucket"), 12);
    Restart();
    EXPECT_EQ(LayerMask::NameToLayer("Bucket"), -1);
}

}  // namespace loam::test
