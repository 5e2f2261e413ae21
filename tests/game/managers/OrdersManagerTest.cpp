/*
 * Runs an orders manager in a small test scene and checks what it does to the order slots, the two
 * JSON save files, the preferences, the money, the reputation and the log. A typical test writes
 * saved files and preferences first, calls Start, then credits soil or collects an order and
 * compares the live slots with what reached the disk. That order matters, because the manager
 * takes up its saved state while Start begins the scene. Later tests damage or replace the orders
 * file, or kill a forked child in the middle of a collection, and check what the next start makes
 * of it.
 */
#include "game/managers/OrdersManager.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "engine/storage/FaultInjection.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/TextFile.h"
#include "game/managers/LastUsedIndexesWrapper.h"
#include "game/managers/TutorialManager.h"
#include "tests/game/analytics/RecordingEventAnalytics.h"
#include "tests/game/ui/OrdersTestScene.h"
#include "tests/support/CaseName.h"
#include "tests/support/EngineTest.h"

namespace loam::game {
namespace {

using test::MakeOrder;
using test::MakePool;
using test::SandPool;

// Writes the bytes past SaveFile, so the test decides exactly what the game will find. The stream
// is a temporary that closes at the end of the statement, so the text is out before the next line
// runs.
void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Gives the tests a running engine with an analytics recorder. Tests that restart the engine
// install a new recorder themselves, as SetUp runs just once per test.
class OrdersManagerTest : public loam::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        InstallRecorder();
        Preferences::SetInt("isTutorCompleted", 1);  // no tutorial in these scenes
    }
    void InstallRecorder() {
        auto r = std::make_unique<loam::test::RecordingEventAnalytics>();
        // The raw pointer has to be taken before the move, which leaves r empty. Services owns the
        // recorder from then on, and the fixture just looks at it.
        analytics = r.get();
        Services::InstallEventAnalytics(std::move(r));
    }
    // Builds the scene and begins it, which is when saved orders are loaded and free slots draw.
    // Preferences and files a test wants the manager to see must be in place before this call.
    // Each call replaces s, so s.currency and s.reputation belong to the latest start.
    OrdersManager* Start(std::shared_ptr<const OrdersConfig> pool, int slots) {
        s = test::BuildOrdersScene(scene(), std::move(pool), slots);
        scene().Begin();
        return s.orders;
    }
    // What an earlier run saved.
    void SavedOrders(std::vector<OrderSlot> orders, std::vector<int> indexes) {
        // A failed ASSERT leaves just this helper, not the calling test, which then goes on with
        // files that were not saved.
        ASSERT_TRUE(SaveFile::Save(dataDir / "orders.json", ChosenOrderListWrapper{std::move(orders)}));
        ASSERT_TRUE(
            SaveFile::Save(dataDir / "lastUsedIndexes.json", LastUsedIndexesWrapper{std::move(indexes)}));
    }
    // A new player's device: no saved orders (nor their backups).
    void ForgetSavedOrders() {
        // The seed loops need this after each engine start: with orders left over from the
        // preceding seed, the manager would load them instead of drawing.
        SaveFile::Delete(dataDir / "orders.json");
        SaveFile::Delete(dataDir / "lastUsedIndexes.json");
    }
    // Reads the raw bytes, so tests can compare layout as well as content. A file that cannot be
    // opened gives an empty string.
    std::string FileText(const char* name) const {
        std::ifstream in(dataDir / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    ChosenOrderListWrapper SavedOrdersFile() const {
        ChosenOrderListWrapper w;
        // EXPECT is used because a gtest ASSERT cannot stand in a function that returns a value.
        // After a failed load the test is marked as failed but still gets w back.
        EXPECT_EQ(SaveFile::Load(dataDir / "orders.json", w), LoadStatus::Loaded);
        return w;
    }
    std::vector<int> SavedIndexes() const {
        LastUsedIndexesWrapper w;
        EXPECT_EQ(SaveFile::Load(dataDir / "lastUsedIndexes.json", w), LoadStatus::Loaded);
        return w.indexes;
    }
    // Keeps the slot positions: entry i is the pool index of the order in slot i, and a free slot
    // becomes -1, which cannot be mistaken for a pool index since those start at 0.
    static std::vector<int> Indexes(const std::vector<OrderSlot>& slots) {
        std::vector<int> out;
        for (const auto& slot : slots)
            out.push_back(slot ? slot->indexAtOrdersConfingList : -1);
        return out;
    }
    // The index is the order's position in the pool a test passes to Start, so saved orders and
    // pool have to be written to match.
    static ChosenOrderData Open(OreType ore, int index, int needed, int received) {
        return ChosenOrderData{ore, index, needed, received};
    }

    test::OrdersScene s;
    // Not owned. It points into the recorder of the latest InstallRecorder call, so it must be
    // renewed after an engine restart before events are read.
    loam::test::RecordingEventAnalytics* analytics = nullptr;
};

// With neither file present both loads warn, three different orders are drawn from five, and the
// result is the same in memory and on disk.
TEST_F(OrdersManagerTest, FirstRunDrawsDistinctOrdersAndSavesBothFiles) {
    OrdersManager* orders = Start(SandPool(5), 3);
    EXPECT_TRUE(Log::Contains("No saved orders found.", LogLevel::Warning));
    EXPECT_TRUE(Log::Contains("No saved order indexes found.", LogLevel::Warning));
    EXPECT_TRUE(Log::Contains((dataDir / "orders.json").string(), LogLevel::Info));
    EXPECT_TRUE(Log::Contains("Orders saved to: " + (dataDir / "orders.json").string(), LogLevel::Info));
    EXPECT_TRUE(Log::Contains("Last used order indexes saved.", LogLevel::Info));

    ASSERT_EQ(orders->chosenOrderDatas.size(), 3u);
    const std::vector<int> drawn = Indexes(orders->chosenOrderDatas);
    // The set drops duplicates, so a size of 3 proves that no order was drawn twice.
    EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), 3u);
    for (int index : drawn) {
        EXPECT_GE(index, 0);
        EXPECT_LT(index, 5);
    }
    EXPECT_EQ(orders->lastUsedOrdersIndexes, drawn);
    EXPECT_EQ(SavedIndexes(), drawn);
    const auto saved = SavedOrdersFile();
    ASSERT_EQ(saved.orders.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(saved.orders[i]);
        EXPECT_EQ(saved.orders[i]->indexAtOrdersConfingList, drawn[i]);
        EXPECT_EQ(saved.orders[i]->neededOre, OreType::Sand);
        // The order at index i of a SandPool asks for i + 1 units, so a slot that drew index 4
        // must need 5.
        EXPECT_EQ(saved.orders[i]->neededSoilNumber, drawn[i] + 1);
        EXPECT_EQ(saved.orders[i]->recievedSoilNumber, 0);
    }
}

TEST_F(OrdersManagerTest, TheSaveFilesHoldTheRecordsFieldsInOrderPrettyPrinted) {
    // One order for one slot leaves the draw no choice, so the index is 0 whatever the seed and
    // the whole file can be compared as text. Field names, their order, the indent and the missing
    // final newline are all part of what is checked.
    Start(MakePool({MakeOrder(OreType::Coal, 7)}), 1);
    EXPECT_EQ(FileText("orders.json"),
              "{\n"
              "    \"orders\": [\n"
              "        {\n"
              "            \"neededOre\": 3,\n"
              "            \"indexAtOrdersConfingList\": 0,\n"
              "            \"neededSoilNumber\": 7,\n"
              "            \"recievedSoilNumber\": 0\n"
              "        }\n"
              "    ]\n"
              "}");
    EXPECT_EQ(FileText("lastUsedIndexes.json"),
              "{\n"
              "    \"indexes\": [\n"
              "        0\n"
              "    ]\n"
              "}");
}

TEST_F(OrdersManagerTest, DrawsAreUniformOverTheCandidatesAndFollowTheSeed) {
    // Every candidate of a one-slot draw comes up over a few seeds, and a seed repeats its draw.
    std::set<int> seen;
    std::vector<int> firstRun;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        StartEngine(seed);
        ForgetSavedOrders();
        // The engine is new and the saved orders are gone, so this start has to draw. One slot
        // over four orders gives a single index from 0 to 3.
        seen.insert(Indexes(Start(SandPool(4), 1)->chosenOrderDatas)[0]);
        if (seed == 1) firstRun = Indexes(s.orders->chosenOrderDatas);
    }
    // Forty seeds are plenty: an even draw would miss a given order with odds of 0.75 to the power
    // of 40, about 1 in 100,000. The seeds are fixed, so the outcome does not vary between runs.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    StartEngine(1);
    ForgetSavedOrders();
    EXPECT_EQ(Indexes(Start(SandPool(4), 1)->chosenOrderDatas), firstRun);
}

struct CreditCase {
    const char* name;
    OreType ore;
    int units;
    int first, second;  // received afterwards by Coal 5 (was 3) and Coal 4 (was 0)
};

class SoilCredit : public OrdersManagerTest, public ::testing::WithParamInterface<CreditCase> {};

// Both open orders want Coal, so the units fill slot 0 first and the rest moves on. With 4 units
// slot 0 takes 2 (3 to 5) and slot 1 gets 2. With 20 units the slots take 2 and 4, and the other
// 14 are dropped.
TEST_P(SoilCredit, GoesToTheOpenOrdersInSlotOrder) {
    const auto& c = GetParam();
    SavedOrders({Open(OreType::Coal, 0, 5, 3), Open(OreType::Coal, 1, 4, 0)}, {0, 1});
    // The pool repeats the saved orders at indexes 0 and 1; a saved index the pool lacks would
    // make its slot draw again. The Sand order stays unused.
    OrdersManager* orders = Start(
        MakePool({MakeOrder(OreType::Coal, 5), MakeOrder(OreType::Coal, 4), MakeOrder(OreType::Sand, 3)}), 2);
    EXPECT_TRUE(Log::Contains("Orders loaded successfully.", LogLevel::Info));
    EXPECT_TRUE(Log::Contains("Last used order indexes loaded.", LogLevel::Info));
    // Start logs too, so the captured lines are cleared; the save messages found below can then
    // come just from the credit.
    Log::ClearCaptured();
    orders->OnSoilRecieved(c.ore, c.units);
    ASSERT_EQ(orders->chosenOrderDatas.size(), 2u);
    EXPECT_EQ(orders->chosenOrderDatas[0]->recievedSoilNumber, c.first);
    EXPECT_EQ(orders->chosenOrderDatas[1]->recievedSoilNumber, c.second);
    // Every received unit rewrites both files, whether it was needed or not.
    EXPECT_TRUE(Log::Contains("Orders saved to: " + (dataDir / "orders.json").string(), LogLevel::Info));
    EXPECT_TRUE(Log::Contains("Last used order indexes saved.", LogLevel::Info));
    const auto saved = SavedOrdersFile();
    EXPECT_EQ(saved.orders[0]->recievedSoilNumber, c.first);
    EXPECT_EQ(saved.orders[1]->recievedSoilNumber, c.second);
}

// The zero and negative cases must leave the counts at 3 and 0: a negative amount takes nothing
// back from an order. The two save messages are expected for these cases as well.
INSTANTIATE_TEST_SUITE_P(Cases, SoilCredit,
                         ::testing::Values(CreditCase{"OneUnit", OreType::Coal, 1, 4, 0},
                                           CreditCase{"FourUnits", OreType::Coal, 4, 5, 2},
                                           CreditCase{"MoreThanNeeded", OreType::Coal, 20, 5, 4},
                                           CreditCase{"UnwantedOre", OreType::Gold, 1, 3, 0},
                                           CreditCase{"NoneOre", OreType::None, 1, 3, 0},
                                           CreditCase{"ZeroUnits", OreType::Coal, 0, 3, 0},
                                           CreditCase{"NegativeUnits", OreType::Coal, -2, 3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A filled order is not replaced by itself; the slot waits for the collection. The third Coal unit
// must neither push the count past 2 nor free the slot, and the unused Dirt order at index 2 would
// show up in the indexes if the slot had been redrawn.
TEST_F(OrdersManagerTest, AFilledOrderKeepsItsSlotUntilCollected) {
    SavedOrders({Open(OreType::Coal, 0, 2, 0), Open(OreType::Sand, 1, 2, 0)}, {0, 1});
    OrdersManager* orders = Start(
        MakePool({MakeOrder(OreType::Coal, 2), MakeOrder(OreType::Sand, 2), MakeOrder(OreType::Dirt, 2)}), 2);
    orders->OnSoilRecieved(OreType::Coal, 2);
    orders->OnSoilRecieved(OreType::Coal, 1);  // nothing wants it any more
    EXPECT_EQ(Indexes(orders->chosenOrderDatas), (std::vector<int>{0, 1}));
    EXPECT_EQ(orders->chosenOrderDatas[0]->recievedSoilNumber, 2);
}

TEST_F(OrdersManagerTest, CollectingPaysCountsReportsAndDrawsANewOrderForTheSlot) {
    // Four orders for three slots: the collected slot can only draw the one no slot used.
    SavedOrders({Open(OreType::Coal, 0, 2, 2), Open(OreType::Sand, 1, 3, 0), Open(OreType::Sand, 2, 4, 0)},
                {0, 1, 2});
    // Marks the money gift as already given, so the balance starts at 0 and the reward can be read
    // from it directly.
    Preferences::SetInt("isMoneyGifted", 1);
    // The last three numbers of the Coal order are its reputation level 0, its reward of 30 money
    // and its 3 reputation points, which are the amounts expected below.
    OrdersManager* orders =
        Start(MakePool({MakeOrder(OreType::Coal, 2, 0, 30, 3), MakeOrder(OreType::Sand, 3),
                        MakeOrder(OreType::Sand, 4), MakeOrder(OreType::Dirt, 5)}),
              3);
    ASSERT_EQ(s.currency->CurrentMoney(), 0);
    orders->CollectRewardOnOrderCompliteness(*orders->chosenOrderDatas[0]);
    EXPECT_EQ(s.currency->CurrentMoney(), 30);
    EXPECT_EQ(s.reputation->CurrentReputtion, 3);
    EXPECT_EQ(Preferences::GetInt("CurrentMoney"), 30);
    EXPECT_EQ(Preferences::GetInt("CurrentReputtion"), 3);
    EXPECT_EQ(Preferences::GetInt("completedOrderIndex"), 1);
    // Exactly one event is reported, and its order number is the count after this collection, so
    // the first one is "Order 1".
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0], (loam::test::ReportedEvent{"order_completed", R"({"Order 1":"None"})"}));
    // Indexes 0, 1 and 2 are all listed as last used, the collected order included, so index 3 is
    // the one candidate. It takes over entry 0 of the list, while slots 1 and 2 keep their orders.
    EXPECT_EQ(Indexes(orders->chosenOrderDatas), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(orders->chosenOrderDatas[0]->neededOre, OreType::Dirt);
    EXPECT_EQ(orders->chosenOrderDatas[0]->neededSoilNumber, 5);
    EXPECT_EQ(orders->chosenOrderDatas[0]->recievedSoilNumber, 0);
    EXPECT_EQ(orders->lastUsedOrdersIndexes, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(SavedIndexes(), (std::vector<int>{3, 1, 2}));
}

// Five orders over three slots leave two candidates after a collection, so a draw that forgot to
// exclude the collected order should show up within 25 seeds.
TEST_F(OrdersManagerTest, ACollectedOrderIsNeverItsOwnSuccessor) {
    for (uint64_t seed = 1; seed <= 25; ++seed) {
        StartEngine(seed);
        // A new engine needs its recorder and tutorial preference again, since SetUp prepared just
        // the first one.
        InstallRecorder();
        Preferences::SetInt("isTutorCompleted", 1);
        ForgetSavedOrders();
        OrdersManager* orders = Start(SandPool(5), 3);
        auto& second = *orders->chosenOrderDatas[1];
        // The index is copied before collecting, because second refers to the slot's own record
        // and the collection puts another order there.
        const int collected = second.indexAtOrdersConfingList;
        second.recievedSoilNumber = second.neededSoilNumber;  // filled (whatever its size)
        orders->CollectRewardOnOrderCompliteness(second);
        const std::vector<int> now = Indexes(orders->chosenOrderDatas);
        EXPECT_NE(now[1], collected) << "seed " << seed;
        EXPECT_EQ(std::set<int>(now.begin(), now.end()).size(), 3u) << "seed " << seed;
    }
}

// Starts from a stored count of 11 to show that the number is carried on and not counted per run:
// both the preference and the reported event must say 12.
TEST_F(OrdersManagerTest, ThePreferenceCountsEveryCollection) {
    Preferences::SetInt("completedOrderIndex", 11);
    SavedOrders({Open(OreType::Coal, 0, 1, 1)}, {0});
    OrdersManager* orders = Start(MakePool({MakeOrder(OreType::Coal, 1), MakeOrder(OreType::Coal, 1)}), 1);
    orders->CollectRewardOnOrderCompliteness(*orders->chosenOrderDatas[0]);
    EXPECT_EQ(Preferences::GetInt("completedOrderIndex"), 12);
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].payload, R"({"Order 12":"None"})");
}

// At 4 of 5 units nothing is paid, counted or reported, and the order keeps its progress. The call
// still goes through a refresh, shown by the indexes being saved after the log was cleared.
TEST_F(OrdersManagerTest, CollectingAnUnfilledOrderOnlyRefreshes) {
    SavedOrders({Open(OreType::Coal, 0, 5, 4)}, {0});
    Preferences::SetInt("isMoneyGifted", 1);
    OrdersManager* orders = Start(MakePool({MakeOrder(OreType::Coal, 5), MakeOrder(OreType::Sand, 1)}), 1);
    Log::ClearCaptured();
    orders->CollectRewardOnOrderCompliteness(*orders->chosenOrderDatas[0]);
    EXPECT_EQ(s.currency->CurrentMoney(), 0);
    EXPECT_EQ(Preferences::GetInt("completedOrderIndex"), 0);
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_EQ(orders->chosenOrderDatas[0]->recievedSoilNumber, 4);
    EXPECT_TRUE(Log::Contains("Last used order indexes saved.", LogLevel::Info));
}

TEST_F(OrdersManagerTest, CollectingPaysTheFirstFilledSlotOfThatOrder) {
    // The same pool order in two slots (a hand-edited file): only the filled one is paid.
    SavedOrders({Open(OreType::Coal, 0, 3, 1), Open(OreType::Coal, 0, 3, 3)}, {0, 0});
    Preferences::SetInt("isMoneyGifted", 1);
    OrdersManager* orders = Start(MakePool({MakeOrder(OreType::Coal, 3, 0, 7), MakeOrder(OreType::Sand, 1),
                                            MakeOrder(OreType::Sand, 2)}),
                                  2);
    // The record passed in has 0 units received and still leads to a payment, so it merely names
    // the order; whether it is filled is read from the slots. Slot 0 holds 1 of 3 and is passed
    // over, and slot 1 holds 3 of 3 and is paid.
    orders->CollectRewardOnOrderCompliteness(Open(OreType::Coal, 0, 3, 0));
    EXPECT_EQ(s.currency->CurrentMoney(), 7);
    EXPECT_EQ(orders->chosenOrderDatas[0]->recievedSoilNumber, 1);
    // The paid slot draws again and must get order 1 or 2, since order 0 is still in the list of
    // used indexes.
    EXPECT_NE(orders->chosenOrderDatas[1]->indexAtOrdersConfingList, 0);
}

struct GateCase {
    const char* name;
    // The thresholds are steps that add up: level 1 starts at 10, level 2 at 10 + 20 = 30 and
    // level 3 at 60.
    int reputation;        // thresholds 10, 20, 30
    int expectedNewIndex;  // -1: the slot stays free
};

class ReputationGate : public OrdersManagerTest, public ::testing::WithParamInterface<GateCase> {};

// Slot 0 is free, yet the saved list still names order 0 for it. That excludes orders 0 to 2, so
// the level-2 order at index 3 is the sole candidate. Below level 2 the slot stays free with a
// warning, and its old list entry is kept.
TEST_P(ReputationGate, LevelTwoOrdersWaitForLevelTwo) {
    const auto& c = GetParam();
    // Three level-0 orders in use by the three slots, one level-2 order; slot 0 is free.
    SavedOrders({std::nullopt, Open(OreType::Sand, 1, 9, 0), Open(OreType::Sand, 2, 9, 0)}, {0, 1, 2});
    Preferences::SetInt("CurrentReputtion", c.reputation);
    OrdersManager* orders = Start(MakePool({MakeOrder(OreType::Sand, 1), MakeOrder(OreType::Sand, 9),
                                            MakeOrder(OreType::Sand, 9), MakeOrder(OreType::Gold, 2, 2)}),
                                  3);
    if (c.expectedNewIndex < 0) {
        EXPECT_FALSE(orders->chosenOrderDatas[0].has_value());
        EXPECT_TRUE(
            Log::Contains("No order can be drawn for slot 0: the orders pool has no unused order up to "
                          "reputation level " +
                              std::to_string(s.reputation->CurrentReputtionLVL()) +
                              "; the slot stays free until the next refresh",
                          LogLevel::Warning));
        EXPECT_EQ(orders->lastUsedOrdersIndexes, (std::vector<int>{0, 1, 2}));
    } else {
        ASSERT_TRUE(orders->chosenOrderDatas[0].has_value());
        EXPECT_EQ(orders->chosenOrderDatas[0]->indexAtOrdersConfingList, c.expectedNewIndex);
    }
}

// 29 and 30 lie on either side of the start of level 2. At 60 the order must still be offered, so
// its level is a minimum and not an exact match.
INSTANTIATE_TEST_SUITE_P(Levels, ReputationGate,
                         ::testing::Values(GateCase{"Level0", 0, -1}, GateCase{"Level1", 29, -1},
                                           GateCase{"Level2", 30, 3}, GateCase{"Level3", 60, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Follows one free slot over a level change in a running game: a refresh at level 1 leaves it
// free, and the first refresh at level 2 fills it.
TEST_F(OrdersManagerTest, AFreeSlotDrawsAgainAtTheNextRefreshOnceTheLevelAllows) {
    SavedOrders({std::nullopt, Open(OreType::Sand, 1, 9, 0), Open(OreType::Sand, 2, 9, 0)}, {0, 1, 2});
    Preferences::SetInt("CurrentReputtion", 29);  // level 1
    OrdersManager* orders = Start(MakePool({MakeOrder(OreType::Sand, 1), MakeOrder(OreType::Sand, 9),
                                            MakeOrder(OreType::Sand, 9), MakeOrder(OreType::Gold, 2, 2)}),
                                  3);
    ASSERT_FALSE(orders->chosenOrderDatas[0].has_value());
    EXPECT_EQ(SavedOrdersFile().orders.size(), 3u);
    EXPECT_FALSE(SavedOrdersFile().orders[0].has_value());  // a free slot is saved as null
    orders->OnSoilRecieved(OreType::Sand, 1);  // still level 1: still free, nothing credited to it
    EXPECT_FALSE(orders->chosenOrderDatas[0].has_value());
    EXPECT_EQ(orders->chosenOrderDatas[1]->recievedSoilNumber, 1);
    s.reputation->AddReputation(1);  // level 2
    // No open order wants Dirt, so this unit credits nobody and serves as the refresh in which
    // slot 0 draws again.
    orders->OnSoilRecieved(OreType::Dirt, 1);
    ASSERT_TRUE(orders->chosenOrderDatas[0].has_value());
    EXPECT_EQ(orders->chosenOrderDatas[0]->indexAtOrdersConfingList, 3);
}

// An index of 10000 matches no order in the pool, so both slots can draw from all three orders.
// The list must then hold the drawn indexes in place of the markers.
TEST_F(OrdersManagerTest, TheNoneMarkerExcludesNoOrder) {
    SavedOrders({}, {10000, 10000});
    OrdersManager* orders = Start(SandPool(3), 2);
    const std::vector<int> drawn = Indexes(orders->chosenOrderDatas);
    EXPECT_NE(drawn[0], drawn[1]);
    EXPECT_EQ(orders->lastUsedOrdersIndexes, drawn);
}

TEST_F(OrdersManagerTest, OrdersAndProgressSurviveARestart) {
    OrdersManager* orders = Start(SandPool(5), 3);
    const std::vector<int> drawn = Indexes(orders->chosenOrderDatas);
    // Every order of this pool wants Sand, so the unit lands in slot 0 and gives the save some
    // progress to bring back.
    orders->OnSoilRecieved(OreType::Sand, 1);
    // A copy is needed here, as the restart takes the old scene and its manager away.
    const auto before = orders->chosenOrderDatas;
    Restart();
    InstallRecorder();
    orders = Start(SandPool(5), 3);
    EXPECT_EQ(orders->chosenOrderDatas, before);
    EXPECT_EQ(orders->lastUsedOrdersIndexes, drawn);
}

// Just the slot with the unknown index is redrawn. Orders 0 and 1 are held by the other slots, so
// the new one must be 2 or 3 of the four, and the unit already received in slot 2 has to survive.
TEST_F(OrdersManagerTest, ASavedOrderMissingFromThePoolIsReplaced) {
    SavedOrders({Open(OreType::Sand, 0, 1, 0), Open(OreType::Coal, 99, 4, 2), Open(OreType::Sand, 1, 2, 1)},
                {0, 99, 1});
    OrdersManager* orders = Start(SandPool(4), 3);
    EXPECT_TRUE(
        Log::Contains("Saved order of slot 1 is order 99, which the orders pool (4 orders) does not have; "
                      "the slot draws a new order",
                      LogLevel::Warning));
    const std::vector<int> now = Indexes(orders->chosenOrderDatas);
    EXPECT_EQ(now[0], 0);
    EXPECT_EQ(now[2], 1);
    EXPECT_TRUE(now[1] == 2 || now[1] == 3) << now[1];
    EXPECT_EQ(orders->chosenOrderDatas[2]->recievedSoilNumber, 1);
}

struct DamagedCase {
    const char* name;
    const char* text;
};

class DamagedOrdersFile : public OrdersManagerTest, public ::testing::WithParamInterface<DamagedCase> {};

// The test saved no orders before writing the damaged text, so there is no earlier state to return
// to and both slots draw. The damaged file is set aside under a .corrupt name, and an error is
// logged.
TEST_P(DamagedOrdersFile, IsKeptAsCorruptAndTheSlotsAreDrawnFresh) {
    {
        // The inner scope closes the stream, so the text is on disk before Start reads the file.
        std::ofstream out(dataDir / "orders.json", std::ios::binary);
        out << GetParam().text;
    }
    OrdersManager* orders = Start(SandPool(4), 2);
    EXPECT_TRUE(std::filesystem::exists(dataDir / "orders.json.corrupt"));
    bool errorLogged = std::any_of(Log::Captured().begin(), Log::Captured().end(),
                                   [](const LogLine& l) { return l.level == LogLevel::Error; });
    EXPECT_TRUE(errorLogged);
    ASSERT_EQ(orders->chosenOrderDatas.size(), 2u);
    EXPECT_TRUE(orders->chosenOrderDatas[0] && orders->chosenOrderDatas[1]);
    EXPECT_EQ(SavedOrdersFile().orders.size(), 2u);  // the fresh draw is saved at once
}

// The first text is cut off and does not parse. The others are valid JSON with a value of the
// wrong kind: a number for the list, an ore number that is not accepted, and text for a count.
INSTANTIATE_TEST_SUITE_P(Files, DamagedOrdersFile,
                         ::testing::Values(DamagedCase{"NotJson", "{\"orders\": [ {"},
                                           DamagedCase{"OrdersNotAList", R"({"orders": 5})"},
                                           DamagedCase{"UnknownOre", R"({"orders": [{"neededOre": 42}]})"},
                                           DamagedCase{"WrongType",
                                                       R"({"orders": [{"neededSoilNumber": "x"}]})"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The scene asks for two slots but the save has three, and the third is kept and filled. Orders 0
// and 1 are taken, so it draws 2, 3 or 4, and the index list grows from two entries to three.
TEST_F(OrdersManagerTest, SlotsOfALongerSavedFileStayAndAreFilledLikeTheOthers) {
    SavedOrders({Open(OreType::Sand, 0, 1, 0), Open(OreType::Sand, 1, 2, 0), std::nullopt}, {0, 1});
    OrdersManager* orders = Start(SandPool(5), 2);
    ASSERT_EQ(orders->chosenOrderDatas.size(), 3u);
    ASSERT_TRUE(orders->chosenOrderDatas[2].has_value());
    const int third = orders->chosenOrderDatas[2]->indexAtOrdersConfingList;
    EXPECT_TRUE(third >= 2 && third <= 4) << third;
    EXPECT_EQ(orders->lastUsedOrdersIndexes, (std::vector<int>{0, 1, third}));
}

// Two slots are asked for, but the list has four entries. The last two still count and rule out
// orders 0 and 1, which leaves exactly 2 and 3 of the four for the draw.
TEST_F(OrdersManagerTest, IndexesBeyondTheSlotsStillExcludeTheirOrders) {
    SavedOrders({}, {10000, 10000, 0, 1});
    OrdersManager* orders = Start(SandPool(4), 2);
    const std::vector<int> drawn = Indexes(orders->chosenOrderDatas);
    EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()), (std::set<int>{2, 3}));
}

// The first release's files (tests/fixtures/saves/v1) load into today's game.
TEST_F(OrdersManagerTest, FilesOfTheFirstReleaseLoadIntoTodaysGame) {
    // The engine is shut down before the files are replaced, so that prefs.sqlite is not swapped
    // under running stores. The engine started below then opens the copied files.
    engine.reset();
    const std::filesystem::path fixtures = std::filesystem::path(LOAM_SOURCE_DIR) / "tests/fixtures/saves/v1";
    for (const char* name : {"orders.json", "lastUsedIndexes.json", "prefs.sqlite"})
        std::filesystem::copy_file(fixtures / name, dataDir / name,
                                   std::filesystem::copy_options::overwrite_existing);
    StartEngine();
    InstallRecorder();
    OrdersManager* orders = Start(SandPool(5), 3);
    ASSERT_EQ(orders->chosenOrderDatas.size(), 3u);
    EXPECT_EQ(orders->chosenOrderDatas[0], OrderSlot(Open(OreType::Sand, 1, 2, 1)));
    EXPECT_EQ(orders->chosenOrderDatas[2], OrderSlot(Open(OreType::Sand, 3, 4, 4)));
    ASSERT_TRUE(orders->chosenOrderDatas[1].has_value()) << "the free slot draws";
    const int drawn = orders->chosenOrderDatas[1]->indexAtOrdersConfingList;
    // Orders 1 and 3 sit in the other two slots, so the free one can draw just 0, 2 or 4 of the
    // five.
    EXPECT_TRUE(drawn == 0 || drawn == 2 || drawn == 4) << drawn;
    EXPECT_EQ(orders->lastUsedOrdersIndexes, (std::vector<int>{1, drawn, 3}));
    EXPECT_EQ(s.currency->CurrentMoney(), 1234) << "no second gift";
    EXPECT_EQ(Preferences::GetInt("completedOrderIndex"), 6);
    EXPECT_EQ(Preferences::GetInt("CurrentReputtion"), 17);
    EXPECT_EQ(FileText("orders.json").find("saveVersion"), std::string::npos) << "version 1 carries no stamp";
}

// A kill before any file operation of a collection (the money, the reputation, the count, both
// order files, the action's record, their syncs): the next start finds the order unpaid and in
// place, or paid once and replaced, and a second start changes nothing.
TEST_F(OrdersManagerTest, CollectingAnOrderIsOneChangeUnderAKillAtAnyPoint) {
    // Two slots hold orders 0 and 1. After a payment, order 2 or 3 can follow in slot 0, so the
    // indexes alone tell whether the order was replaced.
    const auto pool = MakePool({MakeOrder(OreType::Coal, 2, 0, 30, 3), MakeOrder(OreType::Sand, 3),
                                MakeOrder(OreType::Sand, 4), MakeOrder(OreType::Dirt, 5)});
    auto setUp = [&] {
        ForgetSavedOrders();
        Preferences::DeleteAll();
        Preferences::SetInt("isTutorCompleted", 1);
        Preferences::SetInt("isMoneyGifted", 1);
        Preferences::SetInt("CurrentMoney", 100);
        SavedOrders({Open(OreType::Coal, 0, 2, 2), Open(OreType::Sand, 1, 3, 0)}, {0, 1});
        // Gets the prepared state written out here, so that its writes do not mix with the file
        // operations counted or killed later.
        TextFile::Flush();
    };
    // The state a new start of the game shows.
    struct State {
        int money, reputation, completed;
        std::vector<int> orders;
    };
    // Plays the next start: a new engine over whatever files are there, then the values a player
    // would see. It serves for the check after the kill and for the repeated start that must
    // change nothing.
    auto restart = [&]() {
        StartEngine();
        InstallRecorder();
        OrdersManager* orders = Start(pool, 2);
        State st{s.currency->CurrentMoney(), Preferences::GetInt("CurrentReputtion"),
                 Preferences::GetInt("completedOrderIndex"), Indexes(orders->chosenOrderDatas)};
        TextFile::Flush();
        return st;
    };
    // The hook is set before this runs, so beginning the scene and the final flush are counted
    // together with the collection itself. The dry run and the children use the same lambda, so
    // that operation k means the same step in both.
    auto collect = [&] {
        OrdersManager* orders = Start(pool, 2);
        orders->CollectRewardOnOrderCompliteness(*orders->chosenOrderDatas[0]);
        TextFile::Flush();
    };
    // Dry run: how many file operations the collection makes.
    setUp();
    Restart();
    InstallRecorder();
    int total = 0;
    FaultInjection::SetHook([&total](FileOp) { ++total; });
    collect();
    FaultInjection::Clear();
    // Guards the loop below: a hook that hardly counted would leave too few kill points to prove
    // much.
    ASSERT_GT(total, 10);

    int unpaid = 0, paid = 0;
    // For k = 1 the child dies before its first file operation. For k = total + 1 the count is not
    // reached, so the child completes the collection. The two ends thus give an unpaid and a paid
    // result.
    for (int k = 1; k <= total + 1; ++k) {
        SCOPED_TRACE("killed before file operation " + std::to_string(k) + " of " + std::to_string(total));
        Restart();
        setUp();
        // fork carries just the calling thread into the child, so the engine is shut down and its
        // writes flushed first. Parent and child each start an engine of their own afterwards.
        engine.reset();
        TextFile::Flush();
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int seen = 0;
            StartEngine();
            InstallRecorder();
            FaultInjection::SetHook([&seen, k](FileOp) {
                // SIGKILL cannot be caught, so no destructor or buffered write runs and the files
                // stay as they were just before operation k.
                if (++seen == k) raise(SIGKILL);
            });
            collect();
            // Leaves without exit handlers or test teardown, which belong to the parent process.
            _exit(0);
        }
        int status = 0;
        // The parent must wait until the child is gone, or it would read files that are still
        // being changed.
        waitpid(pid, &status, 0);
        const State st = restart();
        // The money tells the two outcomes apart: 100 is the prepared balance, 130 is that plus
        // the reward of 30. The order, the count and the reputation must then agree with it; a
        // mixture of old and new fails.
        if (st.money == 100) {
            ++unpaid;
            EXPECT_EQ(st.orders, (std::vector<int>{0, 1})) << "unpaid: the order is still there";
            EXPECT_EQ(st.completed, 0);
            EXPECT_EQ(st.reputation, 0);
        } else {
            ++paid;
            EXPECT_EQ(st.money, 130) << "paid once";
            EXPECT_EQ(st.reputation, 3);
            EXPECT_EQ(st.completed, 1);
            ASSERT_EQ(st.orders.size(), 2u);
            EXPECT_NE(st.orders[0], 0) << "the paid order is replaced";
            EXPECT_EQ(st.orders[1], 1);
        }
        // A second start on the same files shows that recovery does not apply the payment again
        // and does not draw another order.
        const State again = restart();
        EXPECT_EQ(again.money, st.money) << "never paid twice";
        EXPECT_EQ(again.orders, st.orders);
    }
    // Both outcomes have to occur, otherwise the kills would all have fallen on one side of the
    // change.
    EXPECT_GT(unpaid, 0);
    EXPECT_GT(paid, 0);
    std::printf("[ figures  ] %d kills during a collection: %d unpaid, %d paid once\n", total + 1, unpaid,
                paid);
}

// --- Saved orders that cannot be used as they are ---

TEST_F(OrdersManagerTest, AnUnreadableOrdersFileIsNotMissingAndItsBackupIsUsed) {
    SavedOrders({Open(OreType::Sand, 1, 5, 2)}, {1});
    // Flushed before the file is removed, so that a write still under way cannot put it back.
    TextFile::Flush();
    std::filesystem::remove(dataDir / "orders.json");
    // The name exists in the directory but cannot be opened, unlike a file that is absent. It must
    // therefore not be taken for a first run, and the saved 2 of 5 units come back from the
    // backup.
    std::filesystem::create_symlink(dataDir / "nowhere.json", dataDir / "orders.json");  // dangling
    OrdersManager* orders = Start(SandPool(4), 1);
    EXPECT_FALSE(Log::Contains("No saved orders found.", LogLevel::Warning));
    ASSERT_TRUE(orders->chosenOrderDatas.at(0).has_value());
    EXPECT_EQ(*orders->chosenOrderDatas[0], Open(OreType::Sand, 1, 5, 2));
    // is_symlink looks at the link itself; exists would follow it to the missing target and report
    // false.
    EXPECT_TRUE(std::filesystem::is_symlink(dataDir / "orders.json.corrupt")) << "the odd file is kept";
}

// An object that is not the orders record (no "orders") is damaged: the backup is used, and the
// backup is never replaced by an empty state.
TEST_F(OrdersManagerTest, AnOrdersFileWithoutItsKeyUsesTheBackupAndNeverOverwritesIt) {
    for (const char* text : {"{}", "{\"indexes\": [1]}", "{\"orders\": null}"}) {
        SCOPED_TRACE(text);
        Restart();
        InstallRecorder();
        // Renewed for each text, so that a good save and its backup stand before the main file is
        // overwritten.
        SavedOrders({Open(OreType::Sand, 1, 5, 2)}, {1});
        TextFile::Flush();
        WriteText(dataDir / "orders.json", text);
        OrdersManager* orders = Start(SandPool(4), 1);
        ASSERT_TRUE(orders->chosenOrderDatas.at(0).has_value());
        EXPECT_EQ(*orders->chosenOrderDatas[0], Open(OreType::Sand, 1, 5, 2));
        TextFile::Flush();
        ChosenOrderListWrapper backup;
        // Loaded after the manager has started and its writes are flushed, so this would reveal a
        // save that had replaced the backup's order with an empty list.
        ASSERT_EQ(SaveFile::Load(TextFile::BackupPath(dataDir / "orders.json"), backup), LoadStatus::Loaded);
        EXPECT_EQ(Indexes(backup.orders), std::vector<int>{1});
    }
}

TEST_F(OrdersManagerTest, APaddedOrdersFileIsBoundedToTheSlotsTheGameCanFill) {
    // 200,000 free slots (about 1.2 MB: under the size bound, so it is read).
    std::string text = "{\"orders\": [";
    for (int i = 0; i < 200000; ++i)
        text += i ? ", null" : "null";
    text += "]}";
    WriteText(dataDir / "orders.json", text);
    OrdersManager* orders = Start(SandPool(4), 2);
    // The limit comes from the pool of 4 and not from the 2 slots of the scene, since a slot
    // beyond the number of orders could not get one of its own.
    EXPECT_EQ(orders->chosenOrderDatas.size(), 4u) << "one slot per pool order at most";
    EXPECT_TRUE(
        Log::Contains("Saved orders hold 200000 slots, more than the 4 the game can fill; the slots beyond "
                      "are dropped",
                      LogLevel::Warning));
    EXPECT_EQ(SavedOrdersFile().orders.size(), 4u) << "the inflated list is not saved back";
}

// The version stamp 99 makes the file belong to a newer game. The slots are drawn in memory, but
// saving them is refused with an error, and the text must stay the same byte for byte.
TEST_F(OrdersManagerTest, AnOrdersFileOfANewerGameIsKeptUntouched) {
    WriteText(dataDir / "orders.json", "{\"orders\": [], \"saveVersion\": 99}");
    OrdersManager* orders = Start(SandPool(4), 2);
    EXPECT_EQ(orders->chosenOrderDatas.size(), 2u) << "the game still plays";
    EXPECT_EQ(FileText("orders.json"), "{\"orders\": [], \"saveVersion\": 99}");
    EXPECT_TRUE(Log::Contains("Save file " + (dataDir / "orders.json").string() +
                                  " is not written: it holds a newer game's save, which is kept",
                              LogLevel::Error));
}

}  // namespace
}  // namespace loam::game
