/*
 * Checks the bag by its contents, its weight and the inventory file it writes. StartBag creates
 * the bag, which loads any saved file while the scene starts, and a test then adds or removes
 * items and compares the list in memory with the JSON on disk. Restart followed by another
 * StartBag shows what was really saved. Damaged files are written into place before the bag
 * starts, since that is when they are read. The sums rest on the small catalogue: Gold and Coal
 * weigh 1, Grail 2, Vase 3 and Anvil 5.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/TextFile.h"
#include "game/player/PlayerInventoryScript.h"
#include "tests/game/player/PlayerTestScene.h"
#include "tests/support/EngineTest.h"

namespace loam::game {
namespace {

using testing::BannerRecorder;
using testing::LogMentions;
using testing::MakeTreasure;
using testing::ReadText;
using testing::SmallCatalogue;
using testing::WriteText;

class PlayerInventoryTest : public loam::test::EngineTest {
protected:
    // The catalogue is assigned before Begin so that the weights are known once the saved content
    // loads. The capacity is set afterwards, which means loading runs under the initial one. A
    // negative capacity keeps that initial value, 15.
    PlayerInventoryScript* StartBag(int capacity = -1) {
        auto* bag = scene().CreateObject("Player")->AddComponent<PlayerInventoryScript>();
        bag->treasuresConfig = SmallCatalogue();
        scene().Begin();
        Step();
        if (capacity >= 0) bag->SetUpNewMaxWeight(capacity);
        return bag;
    }
    std::filesystem::path BagFile() const { return dataDir / "inventory.json"; }
    // The bag's content as (name, count) in order.
    static std::vector<std::pair<ItemType, int>> Content(const PlayerInventoryScript& bag) {
        // A list of pairs makes the order part of the comparison, so entries that come back
        // rearranged fail the test.
        return {bag.collectedTreasures.begin(), bag.collectedTreasures.end()};
    }
};

// Starting without a file must not create one; it appears with the first change.
TEST_F(PlayerInventoryTest, FirstRunIsEmptyWithTheInitialCapacityAndNoFile) {
    PlayerInventoryScript* bag = StartBag();
    EXPECT_EQ(bag->curWeight(), 0);
    EXPECT_EQ(bag->MaxWeight(), 15);
    EXPECT_TRUE(bag->collectedTreasures.empty());
    EXPECT_TRUE(Log::Contains("No saved inventory found."));
    EXPECT_FALSE(std::filesystem::exists(BagFile()));
}

// How an item comes in, what it weighs, and what the bag then says.
struct RoomCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must differ from case to case.
    const char* name;
    int capacity;
    int alreadyGold;  // weight already carried, as gold (weight 1 each)
    ItemType added;
    bool byPickUp;  // a treasure picked up; otherwise dragged in from a window
    bool accepted;
    int weightAfter;
    // True when an accepted add brings the weight exactly to the capacity. A refused add shows no
    // notice, even when the bag is already full.
    bool fullNotice;
};

class BagRoom : public PlayerInventoryTest, public ::testing::WithParamInterface<RoomCase> {};

// An add is accepted while the carried weight plus the item's weight stays within the capacity.
// Coal on 9 of 10 makes 10 and fits; Grail weighs 2, makes 11 and is refused, leaving 9.
TEST_P(BagRoom, OneRuleForEveryWayIn) {
    const RoomCase c = GetParam();
    PlayerInventoryScript* bag = StartBag(c.capacity);
    if (c.alreadyGold > 0) {
        ASSERT_TRUE(bag->AddTreasureToInventoryByDragging(ItemType::Gold, c.alreadyGold));
    }
    // Taken after the gold went in, as that add saves the file too.
    const std::string before = ReadText(BagFile());
    // The recorder, the subscription and the cleared log all come after the gold, so notices
    // caused by the preparation are not counted as results of the add under test.
    BannerRecorder banners;
    int rebuilds = 0;
    testing::ScopedSubscription watch(PlayerInventoryScript::windowRebuildRequested,
                                      [&](const ItemCountMap&) { ++rebuilds; });
    Log::ClearCaptured();

    // Asked before the add, because the add changes the answer: after filling the bag from 9 to 10
    // there would be no room for a second Coal.
    const bool room = bag->HasRoomFor(c.added, 1);
    bool accepted = false;
    if (c.byPickUp) {
        accepted = bag->AddTreasureToInventory(*MakeTreasure(scene(), c.added), 1);
    } else {
        accepted = bag->AddTreasureToInventoryByDragging(c.added, 1);
    }

    EXPECT_EQ(accepted, c.accepted);
    EXPECT_EQ(room, c.accepted) << "the targeting's offer follows the same rule";
    EXPECT_EQ(bag->curWeight(), c.weightAfter);
    EXPECT_EQ(banners.Count("Your bag is full"), c.fullNotice ? 1 : 0);
    EXPECT_EQ(Log::Contains("Not Enough Space In The Bag!"), !c.accepted);
    // A pick-up asks the window to rebuild itself once; a drag doesn't, and neither does a refused
    // pick-up.
    EXPECT_EQ(rebuilds, c.accepted && c.byPickUp ? 1 : 0);
    if (!c.accepted) {
        EXPECT_EQ(ReadText(BagFile()), before) << "a refused add leaves the file as it was";
        // Where the added item is itself Gold, the gold put in beforehand counts towards the
        // expected number; any other type starts at 0.
        EXPECT_EQ(bag->collectedTreasures.CountOf(c.added), c.added == ItemType::Gold ? c.alreadyGold : 0);
    } else {
        EXPECT_EQ(bag->collectedTreasures.CountOf(c.added),
                  (c.added == ItemType::Gold ? c.alreadyGold : 0) + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Weights, BagRoom,
    ::testing::Values(RoomCase{"PickUpToExactlyFull", 10, 9, ItemType::Coal, true, true, 10, true},
                      RoomCase{"PickUpOneOverWhenFull", 10, 10, ItemType::Coal, true, false, 10, false},
                      RoomCase{"PickUpHeavyOneOver", 10, 9, ItemType::Grail, true, false, 9, false},
                      RoomCase{"PickUpHeavyToExactlyFull", 10, 8, ItemType::Grail, true, true, 10, true},
                      RoomCase{"PickUpWithRoomLeft", 10, 3, ItemType::Anvil, true, true, 8, false},
                      RoomCase{"DragToExactlyFull", 10, 9, ItemType::Gold, false, true, 10, true},
                      RoomCase{"DragHeavyCountsItsWeight", 10, 9, ItemType::Grail, false, false, 9, false},
                      RoomCase{"DragIntoFullBag", 10, 10, ItemType::Coal, false, false, 10, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The second Gold joins the first entry instead of making a third, so the order is that of first
// arrival: Gold 2, Coal 1.
TEST_F(PlayerInventoryTest, SavedContentComesBackInItsOrderAfterARestart) {
    PlayerInventoryScript* bag = StartBag(20);
    ASSERT_TRUE(bag->AddTreasureToInventory(*MakeTreasure(scene(), ItemType::Gold), 1));
    ASSERT_TRUE(bag->AddTreasureToInventory(*MakeTreasure(scene(), ItemType::Coal), 1));
    ASSERT_TRUE(bag->AddTreasureToInventory(*MakeTreasure(scene(), ItemType::Gold), 1));
    EXPECT_TRUE(Log::Contains("Inventory Saved"));
    // Parsed before comparing, so spacing and line breaks in the file don't matter, while the
    // order of the list does.
    const Json saved = Json::parse(ReadText(BagFile()));
    EXPECT_EQ(saved, Json::parse(R"({"collectedTreasures": [{"treasureType": "Gold", "quantity": 2},
                                                            {"treasureType": "Coal", "quantity": 1}]})"));

    Restart();
    // The restart ends the old scene, so the bag has to be fetched again; the old pointer must not
    // be used.
    bag = StartBag();
    EXPECT_TRUE(Log::Contains("Inventory Loaded"));
    EXPECT_EQ(Content(*bag),
              (std::vector<std::pair<ItemType, int>>{{ItemType::Gold, 2}, {ItemType::Coal, 1}}));
    EXPECT_EQ(bag->curWeight(), 3);
    // Coal's entry disappears with its last piece and Vase, being new, goes to the end of the
    // list.
    bag->RemoveTreasureToInventoryByDragging(ItemType::Coal, 1);
    bag->AddTreasureToInventoryByDragging(ItemType::Vase, 1);
    EXPECT_EQ(
        Json::parse(ReadText(BagFile()))["collectedTreasures"],
        Json::parse(R"([{"treasureType": "Gold", "quantity": 2}, {"treasureType": "Vase", "quantity": 1}])"));
}

// An entry never stays behind with a count of zero, neither in memory nor in the file. Grail 2 and
// Gold 3 weigh 5 together, so removing the Grail leaves 3.
TEST_F(PlayerInventoryTest, RemovingTheLastOfATypeDropsItAndAnUnheldTypeOnlyLogs) {
    PlayerInventoryScript* bag = StartBag(20);
    bag->AddTreasureToInventoryByDragging(ItemType::Grail, 1);
    bag->AddTreasureToInventoryByDragging(ItemType::Gold, 3);
    bag->RemoveTreasureToInventoryByDragging(ItemType::Grail, 1);
    EXPECT_FALSE(bag->collectedTreasures.Contains(ItemType::Grail));
    EXPECT_EQ(bag->curWeight(), 3);
    EXPECT_EQ(Json::parse(ReadText(BagFile()))["collectedTreasures"].size(), 1u);

    Log::ClearCaptured();
    bag->RemoveTreasureToInventoryByDragging(ItemType::Anvil, 1);
    EXPECT_TRUE(Log::Contains("There is no such treasure in inventory"));
    EXPECT_TRUE(Log::Contains("Inventory Saved")) << "the file is rewritten unchanged";
    EXPECT_EQ(bag->curWeight(), 3);

    // Taking 5 of 3 must not leave a count of -2, which would also make the weight negative.
    bag->RemoveTreasureToInventoryByDragging(ItemType::Gold, 5);  // more than held: the entry goes
    EXPECT_TRUE(bag->collectedTreasures.empty());
    EXPECT_EQ(bag->curWeight(), 0);
}

// The key counts as accepted although nothing enters the bag. It is kept as a flag in Preferences,
// so neither the weight nor the file changes, and the player gets a single key banner.
TEST_F(PlayerInventoryTest, TheGateKeyIsRecordedNotCarried) {
    PlayerInventoryScript* bag = StartBag(10);
    bag->AddTreasureToInventoryByDragging(ItemType::Gold, 1);
    const std::string before = ReadText(BagFile());
    BannerRecorder banners;
    EXPECT_TRUE(bag->AddTreasureToInventory(*MakeTreasure(scene(), ItemType::KalitkaKey), 1));
    EXPECT_FALSE(bag->collectedTreasures.Contains(ItemType::KalitkaKey));
    EXPECT_EQ(bag->curWeight(), 1);
    EXPECT_EQ(ReadText(BagFile()), before);
    EXPECT_EQ(Preferences::GetInt("DoesPlayerHaveKey"), 1);
    ASSERT_EQ(banners.messages.size(), 1u);
    EXPECT_TRUE(banners.messages[0].keyBanner);
    EXPECT_TRUE(banners.messages[0].keyWasFound);
    EXPECT_EQ(banners.messages[0].text, "Now you can open the passage to the LEVEL 2 area.");
}

// Two vases weigh 6. An add of -3 gold, if let through, would lower that to 3, so the unchanged
// weight shows the refusal. Emptying writes an empty list to the file and does not delete it.
TEST_F(PlayerInventoryTest, EmptyingSavesAnEmptyBagAndNonPositiveAddsAreRefused) {
    PlayerInventoryScript* bag = StartBag(10);
    bag->AddTreasureToInventoryByDragging(ItemType::Vase, 2);
    EXPECT_FALSE(bag->AddTreasureToInventoryByDragging(ItemType::Gold, 0));
    EXPECT_FALSE(bag->AddTreasureToInventoryByDragging(ItemType::Gold, -3));
    EXPECT_EQ(bag->curWeight(), 6);
    bag->EmptyInventory();
    EXPECT_EQ(bag->curWeight(), 0);
    EXPECT_EQ(Json::parse(ReadText(BagFile()))["collectedTreasures"], Json::array());
}

// Lowering the capacity never throws items away: three anvils stay at 15 of 10, and the excess is
// logged. Further adds are refused as long as the bag is over its limit.
TEST_F(PlayerInventoryTest, ACapacityBelowTheContentKeepsTheContentAndRefusesMore) {
    PlayerInventoryScript* bag = StartBag(20);
    bag->AddTreasureToInventoryByDragging(ItemType::Anvil, 3);  // 15
    bag->SetUpNewMaxWeight(10);
    EXPECT_EQ(bag->curWeight(), 15);
    EXPECT_TRUE(LogMentions("more than its capacity of 10"));
    EXPECT_FALSE(bag->AddTreasureToInventoryByDragging(ItemType::Gold, 1));
    EXPECT_EQ(bag->collectedTreasures.CountOf(ItemType::Anvil), 3);
}

// A damaged or odd bag file, what the bag then holds, and what is kept beside it.
struct BadFileCase {
    const char* name;
    const char* text;
    // What the bag should hold after loading, in order. Empty when the whole file is rejected, and
    // also when each of its entries is skipped.
    std::vector<std::pair<ItemType, int>> content;
    // True for a file that can't be parsed or has a value of the wrong kind or size. A readable
    // file with odd entries just loses those and gets no copy beside it.
    bool keptAsCorrupt;
    // A fragment of the expected log message, enough to tell the reasons apart.
    const char* logged;
};

class BadBagFile : public PlayerInventoryTest, public ::testing::WithParamInterface<BadFileCase> {};

// Covers both outcomes of a bad file: rejected as a whole and preserved byte for byte, or loaded
// without its bad entries. There is no backup here to fall back on, so a rejected file means an
// empty bag.
TEST_P(BadBagFile, LoadsWhatIsSaneAndKeepsWhatIsNot) {
    const BadFileCase c = GetParam();
    WriteText(BagFile(), c.text);
    PlayerInventoryScript* bag = StartBag(100);
    EXPECT_EQ(Content(*bag), c.content);
    EXPECT_EQ(std::filesystem::exists(SaveFile::CorruptPath(BagFile())), c.keptAsCorrupt);
    if (c.keptAsCorrupt) {
        EXPECT_EQ(ReadText(SaveFile::CorruptPath(BagFile())), c.text);
    }
    EXPECT_TRUE(LogMentions(c.logged)) << c.logged;

    // The next change saves the sane state; the damaged file stays beside it.
    bag->AddTreasureToInventoryByDragging(ItemType::Coal, 1);
    Restart();
    bag = StartBag(100);
    // Works out the list after one Coal was added: an entry already there grows by one, otherwise
    // Coal goes last. In NonPositiveCountsSkipped the file's Coal with count 0 was dropped, so it
    // keeps no place and the result is Vase 2, Coal 1.
    auto expected = c.content;
    bool hadCoal = false;
    for (auto& [type, count] : expected)
        if (type == ItemType::Coal) {
            ++count;
            hadCoal = true;
        }
    if (!hadCoal) expected.emplace_back(ItemType::Coal, 1);
    EXPECT_EQ(Content(*bag), expected);
    // The save and the second start must leave the preserved copy alone, so the player's original
    // data is still there to recover.
    if (c.keptAsCorrupt) {
        EXPECT_EQ(ReadText(SaveFile::CorruptPath(BagFile())), c.text);
    }
}

// Wrong kinds are not converted: a quantity written as "2" rejects the file, and so does one too
// large for an int. Unknown names, None and counts of 0 or less cost just their own entry.
// Repeated types are added up at the place of the first: Gold 2 and Gold 3 around a Vase become
// Gold 5, Vase 1.
INSTANTIATE_TEST_SUITE_P(
    Files, BadBagFile,
    ::testing::Values(
        BadFileCase{"Truncated",
                    R"({"collectedTreasures": [{"treasureType": "Gold", "quan)",
                    {},
                    true,
                    "inventory.json"},
        BadFileCase{"NotJson", "\x01\x02 garbage", {}, true, "inventory.json"},
        BadFileCase{"CountAsText",
                    R"({"collectedTreasures": [{"treasureType": "Gold", "quantity": "2"}]})",
                    {},
                    true,
                    "\"quantity\" as an integer"},
        BadFileCase{"TypeAsNumber",
                    R"({"collectedTreasures": [{"treasureType": 2, "quantity": 2}]})",
                    {},
                    true,
                    "\"treasureType\" as a string"},
        BadFileCase{"ListIsAnObject", R"({"collectedTreasures": {"Gold": 2}})", {}, true, "as an array"},
        BadFileCase{"HugeCount",
                    R"({"collectedTreasures": [{"treasureType": "Gold", "quantity": 99999999999}]})",
                    {},
                    true,
                    "beyond the int range"},
        BadFileCase{"UnknownNameSkipped",
                    R"({"collectedTreasures": [{"treasureType": "Iron", "quantity": 4},
                                               {"treasureType": "Gold", "quantity": 2}]})",
                    {{ItemType::Gold, 2}},
                    false,
                    "\"Iron\" is not an item type"},
        BadFileCase{"NoneSkipped",
                    R"({"collectedTreasures": [{"treasureType": "None", "quantity": 4}]})",
                    {},
                    false,
                    "\"None\" is not an item type"},
        BadFileCase{"DuplicatesAddUp",
                    R"({"collectedTreasures": [{"treasureType": "Gold", "quantity": 2},
                                               {"treasureType": "Vase", "quantity": 1},
                                               {"treasureType": "Gold", "quantity": 3}]})",
                    {{ItemType::Gold, 5}, {ItemType::Vase, 1}},
                    false,
                    "Gold is listed more than once"},
        BadFileCase{"NonPositiveCountsSkipped",
                    R"({"collectedTreasures": [{"treasureType": "Gold", "quantity": -4},
                                               {"treasureType": "Coal", "quantity": 0},
                                               {"treasureType": "Vase", "quantity": 2}]})",
                    {{ItemType::Vase, 2}},
                    false,
                    "Gold has a count of -4"}),
    [](const auto& info) { return std::string(info.param.name); });

// When a good copy exists, a file that can't be read doesn't cost the player the bag: both grails
// return, weighing 4, and the damaged text is still set aside.
TEST_F(PlayerInventoryTest, ADamagedFileFallsBackToTheLastGoodCopy) {
    PlayerInventoryScript* bag = StartBag(20);
    bag->AddTreasureToInventoryByDragging(ItemType::Grail, 2);
    Restart();  // the background writer has put the copy on the disk
    ASSERT_TRUE(std::filesystem::exists(TextFile::BackupPath(BagFile())));
    // Written while no bag is running, so nothing saves over it before the next start reads it.
    WriteText(BagFile(), "{ damaged");
    bag = StartBag(20);
    EXPECT_EQ(Content(*bag), (std::vector<std::pair<ItemType, int>>{{ItemType::Grail, 2}}));
    EXPECT_EQ(bag->curWeight(), 4);
    EXPECT_EQ(ReadText(SaveFile::CorruptPath(BagFile())), "{ damaged");
}

// A type without a catalogue entry can still be carried and simply adds 0, so two anvils and four
// skulls weigh 10.
TEST_F(PlayerInventoryTest, WeightsUseTheCatalogueAndUnlistedTypesWeighNothing) {
    PlayerInventoryScript* bag = StartBag(100);
    bag->AddTreasureToInventoryByDragging(ItemType::Anvil, 2);
    bag->AddTreasureToInventoryByDragging(ItemType::Skull, 4);  // not in the small catalogue
    EXPECT_EQ(bag->curWeight(), 10);
    EXPECT_EQ(bag->GetTreasureWeight(ItemType::Skull), 0);
}

}  // namespace
}  // namespace loam::game
