/*
 * Pins down the names under which the game stores its preferences and save files, and how file
 * paths are built from the data directory. Key and file names must not repeat, or two values would
 * overwrite each other. Paths are made in two ways, by a path join and by plain string
 * concatenation, which differ when the directory ends in a slash.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/utils/PreferenceKeys.h"
#include "game/utils/SaveFiles.h"
#include "tests/support/CaseName.h"
#include "tests/support/EngineTest.h"

namespace loam::game {
namespace {

TEST(PreferenceKeys, AllKeysAreDistinctAndSpelledAsStored) {
    const std::set<std::string_view> keys(PreferenceKeys::All.begin(), PreferenceKeys::All.end());
    // A set drops repeated entries, so equal sizes mean that no key occurs twice.
    EXPECT_EQ(keys.size(), PreferenceKeys::All.size());
    // Keys are compared letter by letter. Changing the spelling of one would make it a different
    // key, and values already saved under it would no longer be found.
    EXPECT_TRUE(keys.contains("CurrentReputtion"));
    EXPECT_TRUE(keys.contains("dynamitNumber"));
    EXPECT_TRUE(keys.contains("IsKalitkaOpened"));
}

TEST(PreferenceKeys, TreasureLaunchedOutKeyIsTheIdFollowedByTheSuffix) {
    EXPECT_EQ(PreferenceKeys::TreasureLaunchedOut("treasure_17"), "treasure_17LaunchedOut");
    // An empty id is not rejected; the suffix alone becomes the key.
    EXPECT_EQ(PreferenceKeys::TreasureLaunchedOut(""), "LaunchedOut");
}

TEST(SaveFiles, NamesAreDistinct) {
    const std::set<std::string_view> names(SaveFiles::All.begin(), SaveFiles::All.end());
    EXPECT_EQ(names.size(), SaveFiles::All.size());
}

struct PathCase {
    const char* dataDir;
    const char* joined;        // dataDir joined with "orders.json"
    const char* concatenated;  // dataDir + "/itemInventorySlots.json"
};
// Printed in test names and failure messages.
inline void PrintTo(const PathCase& c, std::ostream* os) {
    *os << "dir " << c.dataDir;
}

class SaveFilePaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(SaveFilePaths, JoinedAndConcatenated) {
    const auto [dataDir, joined, concatenated] = GetParam();
    EXPECT_EQ(SaveFiles::PathIn(dataDir, SaveFiles::Orders).string(), joined);
    EXPECT_EQ(SaveFiles::ConcatenatedPathIn(dataDir, SaveFiles::InventorySlots), concatenated);
}

// For "/data/loam/" the join adds no second separator, while concatenation puts "/" after the
// existing one and yields "//". A relative directory stays relative in both.
INSTANTIATE_TEST_SUITE_P(Table, SaveFilePaths,
                         ::testing::Values(PathCase{"/data/loam", "/data/loam/orders.json",
                                                    "/data/loam/itemInventorySlots.json"},
                                           PathCase{"/data/loam/", "/data/loam/orders.json",
                                                    "/data/loam//itemInventorySlots.json"},
                                           PathCase{"rel", "rel/orders.json", "rel/itemInventorySlots.json"}),
                         loam::test::CaseName{});

using SaveFilesInDataDir = loam::test::EngineTest;

TEST_F(SaveFilesInDataDir, PathsLieInThePersistentDataDirectory) {
    EXPECT_EQ(SaveFiles::PathOf(SaveFiles::ChestInHouse), dataDir / "ChestInHouse.json");
    // Compared as strings, because these functions return the concatenated form, not a path
    // object.
    EXPECT_EQ(SaveFiles::InventorySlotsPath(), dataDir.string() + "/itemInventorySlots.json");
    EXPECT_EQ(SaveFiles::MainChestSlotsPath(), dataDir.string() + "/itemMainChestSlots.json");
}

}  // namespace
}  // namespace loam::game
