/*
 * Checks how configuration assets are parsed, cached and loaded at start-up, and the exact wording
 * of their refusals. The broken-asset cases take a shipped asset, damage it in one respect, write
 * it out as text and compare the problem that parsing reports, so the rest of the asset stays as
 * shipped. The load tests mostly work in a temporary assets root and clear the shared cache around
 * each test, because Get keeps what it has loaded. Parsing and LoadAll throw ConfigAssetError,
 * while the start-up call turns it into one logged error and an answer of false.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "game/configs/ConfigAssets.h"
#include "game/configs/CraftRecipesConfig.h"
#include "game/configs/OrdersConfig.h"
#include "game/configs/PaidToolsConfig.h"
#include "game/configs/ParametersUpgradeConfig.h"
#include "game/configs/ReputationLVLsConfig.h"
#include "game/configs/TreasuresConfig.h"
#include "tests/game/configs/ConfigTestFiles.h"
#include "tests/support/CaseName.h"

namespace loam::game {
namespace {

using testing::ShippedConfig;
using testing::TempAssetsRoot;

// The problem that parsing `text` as the named asset reports, or "" when it is accepted.
std::string ProblemOf(const std::string& asset, const std::string& text) {
    try {
        // A name that matches none of these lines parses nothing and so answers "", just like an
        // accepted asset. A new kind of asset therefore needs its own line here before its broken
        // cases can show anything.
        if (asset == "TreasuresConfig") ConfigAssets::Parse<TreasuresConfig>(text, asset);
        if (asset == "CraftRecipesConfig") ConfigAssets::Parse<CraftRecipesConfig>(text, asset);
        if (asset == "PaidToolsConfig") ConfigAssets::Parse<PaidToolsConfig>(text, asset);
        if (asset == "ParametersUpgradeConfig") ConfigAssets::Parse<ParametersUpgradeConfig>(text, asset);
        if (asset == "OrdersConfig") ConfigAssets::Parse<OrdersConfig>(text, asset);
        if (asset == "ReputationLVLsConfig") ConfigAssets::Parse<ReputationLVLsConfig>(text, asset);
    } catch (const ConfigAssetError& e) {
        // The file name and the form of the whole message are checked here for each refusal, so
        // the callers need to compare only the problem itself.
        EXPECT_EQ(e.file(), asset);
        EXPECT_EQ(std::string(e.what()), "Configuration asset " + asset + ": " + e.problem());
        return e.problem();
    }
    return "";
}

struct BrokenAsset {
    const char* asset;
    std::function<void(Json&)> breakIt;  // applied to the shipped asset
    const char* problem;
};
// Printed in test names and failure messages.
inline void PrintTo(const BrokenAsset& c, std::ostream* os) {
    *os << c.asset << ": " << c.problem;
}

class BrokenAssets : public ::testing::TestWithParam<BrokenAsset> {};

TEST_P(BrokenAssets, NameTheFirstProblem) {
    const auto& c = GetParam();
    // A copy of its own for each case, so that the damage done to it cannot reach the next case.
    Json json = ShippedConfig(c.asset);
    c.breakIt(json);
    // Parse takes text, so the damaged JSON is written out again and passes through the JSON
    // reader too. The comparison is exact: rewording a message or changing the order of the checks
    // shows up here.
    EXPECT_EQ(ProblemOf(c.asset, json.dump(4)), c.problem);
}

// The shipped catalogue lists the items in value order, so items[9] is GoldenBar, items[2] Gold.
INSTANTIATE_TEST_SUITE_P(
    Shape, BrokenAssets,
    ::testing::Values(
        BrokenAsset{"TreasuresConfig", [](Json& j) { j = Json::array(); },
                    "expected an object, found an array"},
        BrokenAsset{"TreasuresConfig", [](Json& j) { j.erase("items"); }, "missing key \"items\""},
        BrokenAsset{"TreasuresConfig", [](Json& j) { j["item"] = 1; }, "unknown key \"item\""},
        BrokenAsset{"TreasuresConfig", [](Json& j) { j["items"][3].erase("weight"); },
                    "items[3]: missing key \"weight\""},
        BrokenAsset{"TreasuresConfig", [](Json& j) { j["items"][3]["wieght"] = 1; },
                    "items[3]: unknown key \"wieght\""},
        BrokenAsset{"TreasuresConfig", [](Json& j) { j["items"][3]["cost"] = "5"; },
                    "items[3].cost: expected an integer, found \"5\""},
        BrokenAsset{"TreasuresConfig", [](Json& j) { j["items"][3]["cost"] = 2.5; },
                    "items[3].cost: expected an integer, found 2.5"},
        BrokenAsset{"TreasuresConfig", [](Json& j) { j["items"][3]["cost"] = 4294967296LL; },
                    "items[3].cost: the integer 4294967296 does not fit an int"},
        BrokenAsset{"TreasuresConfig", [](Json& j) { j["items"][3]["isATool"] = 1; },
                    "items[3].isATool: expected true or false, found 1"},
        BrokenAsset{"TreasuresConfig", [](Json& j) { j["items"][3]["treasureIcon"] = nullptr; },
                    "items[3].treasureIcon: expected a string, found null"},
        BrokenAsset{"TreasuresConfig", [](Json& j) { j["items"] = Json::object(); },
                    "items: expected an array, found an object"},
        BrokenAsset{"TreasuresConfig", [](Json& j) { j["items"][9]["itemType"] = "GoldBar"; },
                    "items[9].itemType: \"GoldBar\" is not a name of ItemType"},
        BrokenAsset{"TreasuresConfig", [](Json& j) { j["items"][9]["itemType"] = 53; },
                    "items[9].itemType: 53 is not a value of ItemType"},
        BrokenAsset{"OrdersConfig", [](Json& j) { j["orders"][2]["NeededOre"] = "Iron"; },
                    "orders[2].NeededOre: \"Iron\" is not a name of OreType"},
        BrokenAsset{"PaidToolsConfig", [](Json& j) { j["tools"][0]["toolType"] = 4; },
                    "tools[0].toolType: 4 is not a value of PaidToolType"},
        BrokenAsset{"CraftRecipesConfig", [](Json& j) { j["items"][1]["recipyItems"][0]["number"] = "two"; },
                    "items[1].recipyItems[0].number: expected an integer, found \"two\""},
        BrokenAsset{"ReputationLVLsConfig", [](Json& j) { j["ReputationLVLs"][1] = "25"; },
                    "ReputationLVLs[1]: expected an integer, found \"25\""}),
    loam::test::CaseName{});

// These cases keep the keys and types right and break a rule about the values. Some damage breaks
// two rules at once, and then the order of the checks decides: naming items[9] Gold repeats
// items[2] and also leaves GoldenBar without an entry, yet the repeated entry is what must be
// reported. Erasing items[9] leaves only the gap, so there the missing GoldenBar is named. Indexes
// in the messages count from 0, as in the JSON.
INSTANTIATE_TEST_SUITE_P(
    Rules, BrokenAssets,
    ::testing::Values(
        BrokenAsset{"TreasuresConfig", [](Json& j) { j["items"][2]["weight"] = 0; },
                    "items[2].weight: must be at least 1, is 0"},
        BrokenAsset{"TreasuresConfig", [](Json& j) { j["items"][2]["cost"] = -1; },
                    "items[2].cost: must be at least 0, is -1"},
        BrokenAsset{"TreasuresConfig", [](Json& j) { j["items"][2]["treasureIcon"] = ""; },
                    "items[2].treasureIcon: an icon name is needed"},
        BrokenAsset{"TreasuresConfig", [](Json& j) { j["items"][9]["itemType"] = "Gold"; },
                    "items[9]: second entry for Gold (the first is items[2])"},
        BrokenAsset{"TreasuresConfig", [](Json& j) { j["items"].erase(9); }, "items: no entry for GoldenBar"},
        BrokenAsset{"TreasuresConfig", [](Json& j) { j["items"][9]["itemType"] = "None"; },
                    "items[9]: None marks an empty slot and takes no catalogue entry"},
        BrokenAsset{"CraftRecipesConfig", [](Json& j) { j["items"][0]["recipyItems"] = Json::array(); },
                    "items[0].recipyItems: a recipe needs at least one ingredient"},
        BrokenAsset{"CraftRecipesConfig", [](Json& j) { j["items"][0]["recipyItems"][0]["number"] = 0; },
                    "items[0].recipyItems[0].number: must be at least 1, is 0"},
        BrokenAsset{"CraftRecipesConfig", [](Json& j) { j["items"][0]["itemToCreate"] = "None"; },
                    "items[0].itemToCreate: None cannot be crafted"},
        BrokenAsset{"PaidToolsConfig", [](Json& j) { j["tools"].erase(3); }, "tools: no entry for Drill"},
        BrokenAsset{"PaidToolsConfig", [](Json& j) { j["tools"][1]["price"] = -5; },
                    "tools[1].price: must be at least 0, is -5"},
        BrokenAsset{"ParametersUpgradeConfig", [](Json& j) { j["BatteryUpgradeParameters"] = Json::array(); },
                    "BatteryUpgradeParameters: at least one level (level 0) is needed"},
        BrokenAsset{"ParametersUpgradeConfig",
                    [](Json& j) { j["ShovelUpgradeParameters"][1]["newRadiusInSm"] = 0; },
                    "ShovelUpgradeParameters[1].newRadiusInSm: must be at least 1, is 0"},
        BrokenAsset{"ParametersUpgradeConfig", [](Json& j) { j["lampPrice"] = -1; },
                    "lampPrice: must be at least 0, is -1"},
        BrokenAsset{"OrdersConfig", [](Json& j) { j["orders"][4]["NeededOre"] = "None"; },
                    "orders[4].NeededOre: no soil piece carries None"},
        BrokenAsset{"OrdersConfig", [](Json& j) { j["orders"][4]["NeededNumber"] = 0; },
                    "orders[4].NeededNumber: must be at least 1, is 0"},
        BrokenAsset{"OrdersConfig",
                    [](Json& j) {
                        // Each order has to be raised, because a single one left at level 0 would
                        // satisfy the rule and the asset would be accepted.
                        for (auto& order : j["orders"])
                            order["NeededReputationLVL"] = 1;
                    },
                    "orders: no order is offered at level 0"},
        BrokenAsset{"ReputationLVLsConfig", [](Json& j) { j["ReputationLVLs"][2] = 0; },
                    "ReputationLVLs[2]: must be at least 1, is 0"}),
    loam::test::CaseName{});

TEST(ConfigAssetsParse, InvalidJsonNamesLineAndColumn) {
    const std::string problem =
        ProblemOf("ReputationLVLsConfig", "{\n    \"ReputationLVLs\": [10, 20,]\n}\n");
    // Columns count from 1: four spaces, the quoted key in columns 5 to 20, then the colon, a
    // space and the list put the closing bracket after the stray comma in column 31. The words
    // after the position are the JSON parser's own, so another parser or another release of it may
    // change them.
    EXPECT_EQ(problem,
              "not valid JSON: parse error at line 2, column 31: syntax error while parsing value - "
              "unexpected ']'; "
              "expected '[', '{', or a literal");
}

// A number too large for a double is a JSON error of its own kind in the parser (out_of_range,
// not parse_error); it must still become the asset's one clear error, not escape start-up.
TEST(ConfigAssetsParse, NumberBeyondADoubleIsInvalidJson) {
    const std::string problem = ProblemOf("ReputationLVLsConfig", R"({"ReputationLVLs": [10, 1e999]})");
    // Only the parts that matter are looked for, since the rest of the message is the parser's
    // wording.
    EXPECT_NE(problem.find("not valid JSON"), std::string::npos) << problem;
    EXPECT_NE(problem.find("1e999"), std::string::npos) << problem;
}

TEST(ConfigAssetsParse, EnumerationsByNameOrInteger) {
    // Names and integers are mixed in one list: 0 stands for Tractor and 2 for EarthAuger. All
    // four tools are present because a list that lacks one is refused, as the case without Drill
    // shows.
    const auto byName = ConfigAssets::Parse<PaidToolsConfig>(
        R"({"tools": [{"toolType": "Drill", "icon": "d", "price": 3}, {"toolType": 0, "icon": "t", "price": 0},
                      {"toolType": "Shovel", "icon": "s", "price": 0}, {"toolType": 2, "icon": "e", "price": 1}]})",
        "test");
    ASSERT_EQ(byName.tools.size(), 4u);
    // Drill comes first in the text and stays first: the entries keep the order of the file and
    // are not sorted by tool.
    EXPECT_EQ(byName.tools[0].toolType, PaidToolType::Drill);
    EXPECT_EQ(byName.tools[1].toolType, PaidToolType::Tractor);
    EXPECT_EQ(byName.tools[3].toolType, PaidToolType::EarthAuger);
}

TEST(ConfigAssetsParse, EmptyThresholdListIsAccepted) {
    // No thresholds at all is valid, though a threshold of 0 is not: the lower limit applies to
    // the entries, not to their number.
    EXPECT_EQ(ProblemOf("ReputationLVLsConfig", R"({"ReputationLVLs": []})"), "");
    EXPECT_TRUE(
        ConfigAssets::Parse<ReputationLVLsConfig>(R"({"ReputationLVLs": []})", "t").ReputationLVLs.empty());
}

// The cache is shared by the whole process, so it is cleared on both sides of a test: before, so
// that an asset loaded earlier does not answer in place of the file, and after, so that nothing
// from a temporary root is left for later tests.
class ConfigAssetsLoad : public ::testing::Test {
protected:
    void SetUp() override { ConfigAssets::ClearCache(); }
    void TearDown() override { ConfigAssets::ClearCache(); }
};

TEST_F(ConfigAssetsLoad, MissingFileNamesTheFile) {
    TempAssetsRoot root;
    // With no path given, Get looks for the type's name under Configs and adds the .json ending;
    // the message must carry this full path.
    const std::string file = (root.root() / "Configs" / "OrdersConfig.json").string();
    try {
        ConfigAssets::Get<OrdersConfig>();
        // Reached only when Get does not throw; without it the test would pass with no check made.
        FAIL() << "a missing asset was accepted";
    } catch (const ConfigAssetError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Configuration asset " + file + ": the file does not exist or cannot be read");
    }
}

TEST_F(ConfigAssetsLoad, OneSharedInstancePerResourcePath) {
    TempAssetsRoot root;
    root.Write("Configs/ReputationLVLsConfig", R"({"ReputationLVLs": [3, 4]})");
    // The first call names no path and the second spells out the default one; both must lead to
    // the same cache entry.
    const auto first = ConfigAssets::Get<ReputationLVLsConfig>();
    const auto second = ConfigAssets::Get<ReputationLVLsConfig>("Configs/ReputationLVLsConfig");
    // Compares the addresses, since equal contents alone would not prove that the instance is
    // shared.
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(first->ReputationLVLs, (std::vector<int>{3, 4}));
    // The cached asset stays what was loaded; the file is read once.
    root.Write("Configs/ReputationLVLsConfig", R"({"ReputationLVLs": [9]})");
    EXPECT_EQ(ConfigAssets::Get<ReputationLVLsConfig>()->ReputationLVLs, (std::vector<int>{3, 4}));
}

TEST_F(ConfigAssetsLoad, ABrokenAssetIsNotCached) {
    TempAssetsRoot root;
    root.Write("Configs/ReputationLVLsConfig", R"({"ReputationLVLs": [0]})");
    // A list holding 0 is valid JSON but breaks the rule that a threshold is at least 1, so the
    // refusal comes after the file was read.
    EXPECT_THROW(ConfigAssets::Get<ReputationLVLsConfig>(), ConfigAssetError);
    root.Write("Configs/ReputationLVLsConfig", R"({"ReputationLVLs": [5]})");
    // The corrected file is seen without clearing the cache, so a failed load must leave nothing
    // behind for its path.
    EXPECT_EQ(ConfigAssets::Get<ReputationLVLsConfig>()->ReputationLVLs, (std::vector<int>{5}));
}

TEST_F(ConfigAssetsLoad, OnePathAsTwoKindsOfAssetIsRefused) {
    TempAssetsRoot root;
    root.Write("Configs/Thresholds", R"({"ReputationLVLs": [5]})");
    // This puts the path in the cache as one type; the next call asks for the same path as another
    // and must be refused, not handed an object of the wrong type.
    ConfigAssets::Get<ReputationLVLsConfig>("Configs/Thresholds");
    EXPECT_THROW(ConfigAssets::Get<OrdersConfig>("Configs/Thresholds"), ConfigAssetError);
}

TEST_F(ConfigAssetsLoad, LoadAllStopsAtTheFirstBrokenAsset) {
    TempAssetsRoot root;
    for (const char* name : {"TreasuresConfig", "CraftRecipesConfig", "PaidToolsConfig",
                             "ParametersUpgradeConfig", "OrdersConfig", "ReputationLVLsConfig"}) {
        // Starts from a full set of shipped assets, so that the one replaced later is the only
        // broken one.
        root.Write(std::string("Configs/") + name, ShippedConfig(name).dump());
    }
    // Shows that the copied set loads as a whole; the failure further down can then come only from
    // the replaced file.
    EXPECT_NO_THROW(ConfigAssets::LoadAll());
    // Without this the second LoadAll could be answered from the cache and would not read the
    // broken file.
    ConfigAssets::ClearCache();
    root.Write("Configs/PaidToolsConfig", "{}");
    try {
        ConfigAssets::LoadAll();
        FAIL() << "a broken asset was accepted";
    } catch (const ConfigAssetError& e) {
        // An empty object lacks the tools list, and the error names that asset's file, not the
        // whole set.
        EXPECT_EQ(e.file(), (root.root() / "Configs" / "PaidToolsConfig.json").string());
        EXPECT_EQ(e.problem(), "missing key \"tools\"");
    }
}

TEST_F(ConfigAssetsLoad, StartUpLogsOneErrorAndAnswersFalse) {
    TempAssetsRoot root;
    // Lines captured earlier are dropped, so that the count below covers the start-up call alone.
    Log::ClearCaptured();
    // The temporary root holds no assets, so all the files are missing, and the failure must come
    // back as false and not as an exception.
    EXPECT_FALSE(ConfigAssets::LoadAllAtStartUp());
    // One line although several files are missing: loading ends at the first one, TreasuresConfig,
    // and the others are not reported.
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_EQ(Log::Captured()[0].level, LogLevel::Error);
    EXPECT_EQ(Log::Captured()[0].text, "Configuration asset " +
                                           (root.root() / "Configs" / "TreasuresConfig.json").string() +
                                           ": the file does not exist or cannot be read");
}

TEST_F(ConfigAssetsLoad, StartUpWithTheShippedAssets) {
    Log::ClearCaptured();
    // No temporary root here, so the shipped files themselves are loaded; a shipped asset that
    // breaks a rule fails this test.
    EXPECT_TRUE(ConfigAssets::LoadAllAtStartUp());
    // A good start-up logs nothing, not even a message that it succeeded.
    EXPECT_TRUE(Log::Captured().empty());
}

}  // namespace
}  // namespace loam::game
