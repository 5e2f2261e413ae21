/*
 * Checks how the inventory window brings the bag's content and the saved slot layout together, and
 * what drags and spending do to both. Start writes the two save files, builds the window and
 * begins the scene; the tests then compare three things: the cards in the slots (Shown), the
 * layout on disk (SavedLayout) and the counts in the bag. The bag decides which items exist, while
 * the layout only decides where they sit. Drags are simulated touches between screen points, so
 * they pass through the real input handling.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/TextFile.h"
#include "game/utils/SaveFiles.h"
#include "tests/game/player/PlayerTestScene.h"
#include "tests/game/ui/InventoryWindowScene.h"
#include "tests/support/EngineTest.h"

namespace loam::game {
namespace {

using testing::LogMentions;
using testing::SmallCatalogue;

class InventoryWindowTest : public loam::test::EngineTest {
protected:
    // The bag holds `content` (saved before the start), the layout file holds `layout` (none: no file).
    void Start(const ItemCountMap& content, std::optional<std::vector<std::string>> layout, int capacity = 4,
               int largest = 6) {
        // Both files have to be in place before Begin, since they are read at the start.
        ASSERT_TRUE(
            SaveFile::Save(dataDir / "inventory.json", PlayerInventoryScript::InventoryData(content)));
        if (layout) {
            InventoryPanelScript::ItemSlotsData d;
            d.itemInSlots = *layout;
            ASSERT_TRUE(SaveFile::Save(LayoutFile(), d));
        }
        w = testing::BuildInventoryWindow(scene(), SmallCatalogue(), capacity, largest);
        scene().Begin();
        // One frame lets the grid place its slots; SlotCentre depends on their positions.
        Step();
    }
    std::filesystem::path LayoutFile() const { return SaveFiles::InventorySlotsPath(); }
    // Reads the file again instead of asking the window, so it proves that the layout was saved.
    // EXPECT is used because the ASSERT macros cannot stand in a function that returns a value.
    std::vector<std::string> SavedLayout() const {
        InventoryPanelScript::ItemSlotsData d;
        EXPECT_EQ(SaveFile::Load(LayoutFile(), d), LoadStatus::Loaded);
        return d.itemInSlots;
    }
    // The item shown in each slot (None for an empty one).
    std::vector<ItemType> Shown() const {
        std::vector<ItemType> out;
        for (const auto& s : w.window->inventorySlots)
            out.push_back(s->draggableInventoryItem ? s->draggableInventoryItem->itemType : ItemType::None);
        return out;
    }
    Vector2 SlotCentre(int i) const {
        return w.window->inventorySlots[i]->gameObject().GetComponent<RectTransform>()->screenRect().center();
    }
    // A finger drags from slot `from` to `to` (a screen point), a few frames on the way.
    void DragTo(Vector2 from, Vector2 to) {
        // Each touch event gets a frame of its own so the interface sees press, movement and
        // release one after the other. The moves go to a quarter, half, three quarters and all of
        // the way.
        Input::TouchDown(0, from);
        Step();
        for (int k = 1; k <= 4; ++k) {
            Input::TouchMove(0, from + (to - from) * (k / 4.0f));
            Step();
        }
        Input::TouchUp(0, to);
        Step();
        Step(30);  // the card slides into place
    }

    testing::InventoryWindow w;
};

TEST_F(InventoryWindowTest, LayoutKeepsWhatTheBagHoldsAndTheRestTakesTheFirstEmptySlots) {
    ItemCountMap bag;
    bag.Set(ItemType::Coal, 2);
    // The coal named in the layout keeps slot 1. The gold is not in the bag, so its entry is
    // dropped, and the second coal, which the layout does not name, takes slot 0 as the first
    // empty one.
    Start(bag, std::vector<std::string>{"None", "Coal", "Gold", "None"});
    EXPECT_EQ(Shown(),
              (std::vector<ItemType>{ItemType::Coal, ItemType::Coal, ItemType::None, ItemType::None}));
    EXPECT_EQ(SavedLayout(), (std::vector<std::string>{"Coal", "Coal", "None", "None"}));
    EXPECT_TRUE(LogMentions("Item was out of itemList and added to first empty slot"));
    EXPECT_EQ(w.window->totalPrice, 20);
}

TEST_F(InventoryWindowTest, ShortOrMissingLayoutsAreFilledWithEmptySlotsAndSaved) {
    ItemCountMap bag;
    bag.Set(ItemType::Gold, 1);
    Start(bag, std::nullopt);
    EXPECT_TRUE(LogMentions("No saved item slots found."));
    EXPECT_EQ(SavedLayout(), (std::vector<std::string>{"Gold", "None", "None", "None"}));
    // The second half needs a fresh scene. Its layout names one slot of four, and the other three
    // are added as empty.
    Restart();
    Start(bag, std::vector<std::string>{"None"});
    EXPECT_EQ(SavedLayout(), (std::vector<std::string>{"Gold", "None", "None", "None"}));
}

// A name that is no item type keeps its place: the entries after it stay in their slots.
TEST_F(InventoryWindowTest, UnknownNamesInTheLayoutLeaveTheirSlotEmpty) {
    ItemCountMap bag;
    bag.Set(ItemType::Gold, 1);
    // Were the unknown name skipped instead of kept as an empty slot, the gold would move from
    // slot 2 to slot 1.
    Start(bag, std::vector<std::string>{"Emerald?", "None", "Gold", "None"});
    EXPECT_EQ(Shown(),
              (std::vector<ItemType>{ItemType::None, ItemType::None, ItemType::Gold, ItemType::None}));
}

// Entries past the last slot take no item: every item the bag holds is shown while slots are free.
TEST_F(InventoryWindowTest, ALayoutLongerThanTheSlotsHidesNoItem) {
    ItemCountMap bag;
    bag.Set(ItemType::Gold, 1);
    bag.Set(ItemType::Coal, 1);
    // Six entries for four slots: the gold and the coal stand at positions 4 and 5, beyond the
    // last slot, so both are treated as not placed and go to slots 0 and 1.
    Start(bag, std::vector<std::string>{"None", "None", "None", "None", "Gold", "Coal"});
    EXPECT_EQ(Shown(),
              (std::vector<ItemType>{ItemType::Gold, ItemType::Coal, ItemType::None, ItemType::None}));
    EXPECT_EQ(w.window->GetItemCount(ItemType::Gold), 1);
}

TEST_F(InventoryWindowTest, ADamagedLayoutIsKeptAsideAndRebuiltFromTheBag) {
    ItemCountMap bag;
    bag.Set(ItemType::Coal, 2);
    // JSON that breaks off in the middle of the list. Start is then called without a layout, so
    // this file is the one the window finds.
    ASSERT_TRUE(TextFile::WriteAll(LayoutFile(), "{\"itemInSlots\": [\"Coal\", "));
    Start(bag, std::nullopt);
    EXPECT_TRUE(std::filesystem::exists(SaveFile::CorruptPath(LayoutFile())));
    EXPECT_EQ(Shown(),
              (std::vector<ItemType>{ItemType::Coal, ItemType::Coal, ItemType::None, ItemType::None}));
    // Only the layout was damaged; the bag's own count must come through unchanged.
    EXPECT_EQ(w.bag->collectedTreasures.CountOf(ItemType::Coal), 2);
}

TEST_F(InventoryWindowTest, PlaceholdersFillUpToTheLargestBag) {
    Start({}, std::nullopt, 15, 40);
    EXPECT_EQ(w.window->inventorySlots.size(), 15u);
    // 40 for the largest bag minus 15 real slots; at the full 40 below there is nothing left to
    // fill.
    EXPECT_EQ(w.window->fakeInventorySlots.size(), 25u);
    Restart();
    Start({}, std::nullopt, 40, 40);
    EXPECT_TRUE(w.window->fakeInventorySlots.empty());
}

struct DragCase {
    const char* name;
    int from;
    int to;  // -1: outside every slot
    std::vector<ItemType> shownAfter;
};

// Gives the window fixture a parameter, so every drag in the list below runs as its own test.
class InventoryDrags : public InventoryWindowTest, public ::testing::WithParamInterface<DragCase> {};

// Drags inside the bag's own window change the layout, never the bag.
TEST_P(InventoryDrags, MoveTheLayoutAndLeaveTheBagAsItWas) {
    ItemCountMap bag;
    bag.Set(ItemType::Gold, 1);
    bag.Set(ItemType::Coal, 1);
    Start(bag, std::vector<std::string>{"Gold", "Coal", "None", "None"});
    const DragCase& c = GetParam();
    // The four slots lie near the lower left corner of the screen, so (1800, 1000) is well away
    // from all of them.
    DragTo(SlotCentre(c.from), c.to < 0 ? Vector2{1800, 1000} : SlotCentre(c.to));
    EXPECT_EQ(Shown(), c.shownAfter);
    EXPECT_EQ(w.bag->collectedTreasures.CountOf(ItemType::Gold), 1);
    EXPECT_EQ(w.bag->collectedTreasures.CountOf(ItemType::Coal), 1);
    // One gold and one coal weigh 1 each. A drag that took an item out and put it back twice, or
    // not at all, would show here.
    EXPECT_EQ(w.bag->curWeight(), 2);
    std::vector<std::string> names;
    for (ItemType t : c.shownAfter)
        names.push_back(std::string(*EnumName(t)));
    EXPECT_EQ(SavedLayout(), names);
    // Every card sits in its slot again, centred.
    for (const auto& s : w.window->inventorySlots)
        if (auto* card = s->draggableInventoryItem.Get()) {
            // The card must hang under its slot again and lie within half a unit of its centre,
            // even after a drag that ended nowhere.
            EXPECT_EQ(card->transform().parent(), &s->transform());
            EXPECT_NEAR(card->gameObject().GetComponent<RectTransform>()->anchoredPosition().magnitude(), 0,
                        0.5f);
        }
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, InventoryDrags,
    ::testing::Values(
        DragCase{"OntoAnEmptySlot", 0, 2, {ItemType::None, ItemType::Coal, ItemType::Gold, ItemType::None}},
        DragCase{"OntoAnOccupiedSlotSwaps",
                 0,
                 1,
                 {ItemType::Coal, ItemType::Gold, ItemType::None, ItemType::None}},
        DragCase{
            "BackOntoItsOwnSlot", 1, 1, {ItemType::Gold, ItemType::Coal, ItemType::None, ItemType::None}},
        DragCase{"OutsideEverySlotSlidesBack",
                 0,
                 -1,
                 {ItemType::Gold, ItemType::Coal, ItemType::None, ItemType::None}}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

// A container that refuses the exchange: the drop changes nothing and tells nobody.
TEST_F(InventoryWindowTest, ARefusedExchangeMovesNothingAndRaisesNothing) {
    ItemCountMap bag;
    bag.Set(ItemType::Gold, 1);
    Start(bag, std::vector<std::string>{"Gold", "None", "None", "None"});
    InventorySlotScript* target = w.window->inventorySlots[3].Get();
    int events = 0;
    // The fixture's address serves as a container other than the window, so the drop counts as an
    // exchange between two containers and needs the target's consent.
    target->container = this;  // another container, full
    target->acceptsExchange = [](ItemType, ItemType) { return false; };
    target->onTreasureAdd.Subscribe([&](ItemType, int) { ++events; });
    // Both ends are watched: the target for an item added and the source for one removed. A
    // refusal that came after half of the exchange would leave a count above 0.
    w.window->inventorySlots[0]->onTreasureRemove.Subscribe([&](ItemType, int) { ++events; });
    DragTo(SlotCentre(0), SlotCentre(3));
    EXPECT_EQ(events, 0);
    EXPECT_EQ(Shown(),
              (std::vector<ItemType>{ItemType::Gold, ItemType::None, ItemType::None, ItemType::None}));
    EXPECT_EQ(w.bag->collectedTreasures.CountOf(ItemType::Gold), 1);
}

TEST_F(InventoryWindowTest, SpendingAnItemTakesOneOutOfTheBagOnceAndCountsOnlyCards) {
    ItemCountMap bag;
    bag.Set(ItemType::Coal, 3);
    Start(bag, std::vector<std::string>{"Coal", "Coal", "None", "Coal"});
    EXPECT_EQ(w.window->GetItemCount(ItemType::Coal), 3);
    w.window->SpendOneObjectOfType(ItemType::Coal);
    Step();
    // From 3 to 2: removing the card must not take a second coal out of the bag.
    EXPECT_EQ(w.bag->collectedTreasures.CountOf(ItemType::Coal), 2);
    EXPECT_EQ(w.window->GetItemCount(ItemType::Coal), 2);
    // The coal in slot 3 is the one that went; slots 0 and 1 keep theirs.
    EXPECT_EQ(SavedLayout(), (std::vector<std::string>{"Coal", "Coal", "None", "None"}));
    // Cleared so that the message found below can only come from the gold, which the bag does not
    // hold.
    Log::ClearCaptured();
    w.window->SpendOneObjectOfType(ItemType::Gold);
    EXPECT_TRUE(LogMentions("There is no such item in inventory"));
    EXPECT_EQ(w.bag->collectedTreasures.CountOf(ItemType::Coal), 2);
}

TEST_F(InventoryWindowTest, TheWeightLabelFollowsTheBag) {
    ItemCountMap bag;
    bag.Set(ItemType::Coal, 1);
    Start(bag, std::nullopt, 6, 6);
    EXPECT_EQ(w.window->totalPriceText->text, "1 / 6  slots");
    ASSERT_TRUE(w.bag->AddTreasureToInventoryByDragging(ItemType::Grail, 1));  // weighs 2
    // The label counts weight, not items: 1 for the coal and 2 for the grail make 3. No frame is
    // stepped in between, so the text has to change within the call that adds the item.
    EXPECT_EQ(w.window->totalPriceText->text, "3 / 6  slots");
}

}  // namespace
}  // namespace loam::game
