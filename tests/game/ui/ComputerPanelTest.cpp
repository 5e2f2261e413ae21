/*
 * Tests selling the whole bag from the computer's window. Start() stores the money and the bag,
 * builds the windows, begins the scene and then fills and opens the panel, in that order, because
 * the stored values have to be there when the scene starts. SellAll() either sells at once or
 * opens the confirmation dialog, after which SellAllItemsConfirmed() makes the sale. The checks
 * read the panel, the live managers and the files on disk, and the last test interrupts the sale
 * at its file operations to show that money and bag change together.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include <fmt/format.h>

#include "engine/storage/FaultInjection.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/TextFile.h"
#include "game/ui/ComputerPanelScript.h"
#include "game/utils/SaveFiles.h"
#include "tests/game/ui/InventoryWindowScene.h"
#include "tests/support/EngineTest.h"
#include "tests/support/KillAtEveryFileOperation.h"

namespace loam::game {
namespace {

using testing::Bag;
// Gold 50 and Grail 30 are plain finds, Coal 5 is a craft ingredient, Anvil 80 is a tool.
std::shared_ptr<const TreasuresConfig> SaleCatalogue() {
    auto config = std::make_shared<TreasuresConfig>();
    struct Entry {
        ItemType type;
        int cost;
        bool ingredient, tool;
    };
    const Entry entries[] = {{ItemType::Gold, 50, false, false},
                             {ItemType::Grail, 30, false, false},
                             {ItemType::Coal, 5, true, false},
                             {ItemType::Anvil, 80, false, true}};
    for (const Entry& e : entries) {
        TreasureData d;
        d.itemType = e.type;
        // With a weight of 1 per item and a capacity of 40, the bags used here stay far below the
        // limit, so weight never decides a result.
        d.weight = 1;
        d.cost = e.cost;
        d.isUsingInCarft = e.ingredient;
        d.isATool = e.tool;
        d.treasureIcon = "icon";
        config->items.push_back(d);
    }
    return config;
}

// Turns a bare object into one line of the sale list. Start() hands this function to the panel as
// its line template, and the tests read the name and price texts set here.
void LineTemplate(GameObject& go) {
    Scene& s = go.scene();
    go.AddComponent<RectTransform>();
    auto* line = go.AddComponent<ComputerItemPanelScript>();
    line->itemIconImage = CreateUIObject(s, "Icon", &go.transform())->gameObject().AddComponent<Image>();
    line->itemNameText = CreateUIObject(s, "Name", &go.transform())->gameObject().AddComponent<Text>();
    line->itemPriceText = CreateUIObject(s, "Price", &go.transform())->gameObject().AddComponent<Text>();
}

class ComputerPanelTest : public loam::test::EngineTest {
protected:
    // The bag holds `content` (saved before the start), the money `money`; the scene has started.
    void Start(const ItemCountMap& content, int money = 100) {
        Preferences::SetInt("CurrentMoney", money);
        // With this flag set the balance stays at `money` after the start, which the exact sums in
        // the tests depend on.
        Preferences::SetInt("isMoneyGifted", 1);
        // ASSERT macros return from the function they stand in, so this helper has to return void.
        ASSERT_TRUE(
            SaveFile::Save(dataDir / "inventory.json", PlayerInventoryScript::InventoryData(content)));
        w = testing::BuildInventoryWindow(scene(), SaleCatalogue(), 40, 40);
        Transform* canvas = w.window->transform().parent();
        RectTransform* panel = CreateUIObject(scene(), "ComputerPanel", canvas);
        RectTransform* list = CreateUIObject(scene(), "Lines", &panel->transform());
        sale = panel->gameObject().AddComponent<ComputerPanelScript>();
        sale->mainPanel = &panel->gameObject();
        sale->computerItemPanelScript = LineTemplate;
        sale->contentTransform = &list->transform();
        sale->totalPriceText =
            CreateUIObject(scene(), "Total", &panel->transform())->gameObject().AddComponent<Text>();
        sale->currentMoneyText =
            CreateUIObject(scene(), "Money", &panel->transform())->gameObject().AddComponent<Text>();
        sale->saleConfirmationPanel = &CreateUIObject(scene(), "Confirm", &panel->transform())->gameObject();
        // Same prices and flags as the catalogue given to the bag window, so both sides agree on
        // what an item costs and whether it needs a confirmation.
        sale->treasuresConfig = SaleCatalogue();
        scene().Begin();
        Step();
        // The dialog object is created active, and Asking() reads just that state. Without hiding
        // it here, a sale that asks nothing would look as if it were waiting for an answer.
        sale->saleConfirmationPanel->SetActive(false);
        sale->SetUpWindow(w.bag->collectedTreasures);
        sale->TurnPanel(true);
    }
    static int Money() { return CurrencyManager::Existing()->CurrentMoney(); }
    bool Asking() const { return sale->saleConfirmationPanel->activeSelf(); }
    // Reads the layout back from disk and not from the window's slots. The function returns a
    // value, so it has to use EXPECT: a failed load marks the test as failed but still returns a
    // list.
    std::vector<std::string> SavedLayout() const {
        InventoryPanelScript::ItemSlotsData d;
        EXPECT_EQ(SaveFile::Load(SaveFiles::InventorySlotsPath(), d), LoadStatus::Loaded);
        return d.itemInSlots;
    }

    testing::InventoryWindow w;
    ComputerPanelScript* sale = nullptr;
};

struct SaleCase {
    const char* name;
    ItemCountMap bag;
    int total;
    bool asks;  // the sale waits for the confirmation dialog
};

class SaleCases : public ComputerPanelTest, public ::testing::WithParamInterface<SaleCase> {};

// The list and total come from the bag; a bag with an ingredient or a tool asks before it sells
// and nothing changes until the player confirms; the sale pays the total, empties the bag, shows $0
// and leaves an all-empty saved layout.
TEST_P(SaleCases, ListsPaysAndEmptiesTheBag) {
    const SaleCase& c = GetParam();
    Start(c.bag);
    // The list has one line per item type, not per unit: three Gold make a single line.
    EXPECT_EQ(sale->itemsInWindow.size(), c.bag.size());
    EXPECT_EQ(sale->totalPriceText->text, fmt::format("${0}", c.total));
    EXPECT_EQ(sale->currentMoneyText->text, "$100");

    sale->SellAll();
    EXPECT_EQ(Asking(), c.asks);
    if (c.asks) {
        EXPECT_EQ(Money(), 100) << "nothing is paid before the confirmation";
        EXPECT_EQ(w.bag->collectedTreasures, c.bag) << "nothing leaves the bag before the confirmation";
        // Confirming closes the dialog and makes the sale, so from here on both kinds of case must
        // meet the same checks.
        sale->SellAllItemsConfirmed();
        EXPECT_FALSE(Asking());
    }
    EXPECT_EQ(Money(), 100 + c.total);
    EXPECT_TRUE(w.bag->collectedTreasures.empty());
    EXPECT_EQ(w.bag->curWeight(), 0);
    EXPECT_TRUE(sale->itemsInWindow.empty());
    EXPECT_EQ(sale->totalPriceText->text, "$0");
    EXPECT_EQ(sale->currentMoneyText->text, fmt::format("${0}", 100 + c.total));
    for (const std::string& entry : SavedLayout())
        EXPECT_EQ(entry, "None");
    // The bag in memory is already known to be empty; loading the file shows that the sale was
    // also saved.
    PlayerInventoryScript::InventoryData stored;
    ASSERT_EQ(SaveFile::Load(dataDir / "inventory.json", stored), LoadStatus::Loaded);
    EXPECT_TRUE(stored.collectedTreasures.empty()) << "the emptied bag is on disk";
}

// The totals follow from the catalogue: 3 x 50 = 150, 50 + 2 x 5 = 60 and 2 x 80 = 160. One
// ingredient is enough to make the whole sale ask, even beside a plain find. An empty bag sells
// for 0 without asking.
INSTANTIATE_TEST_SUITE_P(Bags, SaleCases,
                         ::testing::Values(SaleCase{"three_gold", Bag({{ItemType::Gold, 3}}), 150, false},
                                           SaleCase{"finds_and_an_ingredient",
                                                    Bag({{ItemType::Gold, 1}, {ItemType::Coal, 2}}), 60,
                                                    true},
                                           SaleCase{"tools_only", Bag({{ItemType::Anvil, 2}}), 160, true},
                                           SaleCase{"empty", {}, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComputerPanelTest, ALineShowsUnitPriceCountAndTheLineTotal) {
    Start(Bag({{ItemType::Gold, 3}}));
    ASSERT_EQ(sale->itemsInWindow.size(), 1u);
    // The unit price and count are plain text, while the line total, 50 x 3 = 150, is wrapped in
    // rich text tags for size and colour, so the match covers the markup as well.
    EXPECT_EQ(sale->itemsInWindow[0]->itemPriceText->text,
              "$50 x 3 = <size=36><color=#18FF00>$150</color></size>");
    EXPECT_EQ(sale->itemsInWindow[0]->itemNameText->text, "Gold");
}

// The bag changes while the window is open (a find added, a tool added): the sale pays what the
// bag holds when it is made, and a tool that came in since asks first.
TEST_F(ComputerPanelTest, TheSalePaysAndAsksForWhatTheBagHoldsWhenSelling) {
    Start(Bag({{ItemType::Gold, 1}}));
    // SetUpWindow() is not called again after this, so the list was made with one Gold. The sale
    // still has to pay for the two Grails, 2 x 30 = 60, on top of the 50.
    ASSERT_TRUE(w.bag->AddTreasureToInventoryByDragging(ItemType::Grail, 2));
    sale->SellAll();
    EXPECT_FALSE(Asking());
    EXPECT_EQ(Money(), 100 + 50 + 60) << "the Grails added after the list was made are paid";
    EXPECT_TRUE(w.bag->collectedTreasures.empty());

    // The list is made from an empty bag and the Anvil comes in afterwards, so a check based on
    // the list would find no tool to ask about.
    sale->SetUpWindow(w.bag->collectedTreasures);
    ASSERT_TRUE(w.bag->AddTreasureToInventoryByDragging(ItemType::Anvil, 1));
    sale->SellAll();
    EXPECT_TRUE(Asking()) << "a tool picked up after the list was made asks before it is sold";
    EXPECT_EQ(w.bag->collectedTreasures.CountOf(ItemType::Anvil), 1);
}

// A kill before any file operation of the sale (the money, the bag, the action's record): the next
// start finds the bag full and the money as before, or the bag empty and the money paid once.
TEST_F(ComputerPanelTest, ASaleIsOneChangeUnderAKillAtAnyPoint) {
    int kept = 0, sold = 0;
    const ItemCountMap bag = Bag({{ItemType::Gold, 2}, {ItemType::Grail, 1}});
    // Gives each run the same stored start. The engine is closed and pending writes are flushed
    // before the folder is cleared, so that no late write from the previous run lands in it. The
    // new state is then flushed and the engine closed again, which leaves the files complete
    // before the sale begins.
    const auto prepare = [&] {
        engine.reset();
        TextFile::Flush();
        for (const auto& entry : std::filesystem::directory_iterator(dataDir))
            std::filesystem::remove_all(entry.path());
        StartEngine();
        Preferences::SetInt("CurrentMoney", 100);
        Preferences::SetInt("isMoneyGifted", 1);
        ASSERT_TRUE(SaveFile::Save(dataDir / "inventory.json", PlayerInventoryScript::InventoryData(bag)));
        TextFile::Flush();
        engine.reset();
    };
    const auto act = [&](const std::function<void()>& arm) {
        StartEngine();
        GameObject* managers = scene().CreateObject("Managers");
        auto* money = managers->AddComponent<CurrencyManager>();
        auto* inventory = managers->AddComponent<PlayerInventoryScript>();
        inventory->treasuresConfig = SaleCatalogue();
        inventory->SetUpNewMaxWeight(40);
        auto* panel = scene().CreateObject("Sale")->AddComponent<ComputerPanelScript>();
        panel->treasuresConfig = SaleCatalogue();
        scene().Begin();
        Step();
        (void)money;
        // Armed after the scene has started, so that the kills fall on the sale's own file
        // operations and not on those of loading.
        arm();
        panel->SellAllItemsConfirmed();
        // Flushing while the fault is still armed brings queued writes of the sale within its
        // reach. The hook is cleared afterwards, so closing the engine and the checks that follow
        // run with normal file operations.
        TextFile::Flush();
        FaultInjection::SetHook({});
        engine.reset();
    };
    const auto check = [&](int, int) {
        // The second start must find the same state as the first. If finishing an interrupted sale
        // were repeated at each start, the money would be paid twice and show up here.
        for (int start = 0; start < 2; ++start) {
            StartEngine();
            GameObject* managers = scene().CreateObject("Managers");
            auto* money = managers->AddComponent<CurrencyManager>();
            auto* inventory = managers->AddComponent<PlayerInventoryScript>();
            inventory->treasuresConfig = SaleCatalogue();
            scene().Begin();
            if (inventory->collectedTreasures.empty()) {
                // Two Gold and one Grail are worth 2 x 50 + 30 = 130.
                EXPECT_EQ(money->CurrentMoney(), 100 + 130) << "the bag is gone: it was paid once";
                // Counted on the first start alone, so one kill adds one to the figures and not
                // two.
                if (start == 0) ++sold;
            } else {
                EXPECT_EQ(inventory->collectedTreasures, bag);
                EXPECT_EQ(money->CurrentMoney(), 100) << "the bag is there: nothing was paid";
                if (start == 0) ++kept;
            }
            engine.reset();
        }
    };
    const int runs = loam::test::KillAtEveryFileOperation(prepare, act, check);
    // Both outcomes have to occur. If the kills all fell on one side of the point where the sale
    // takes effect, the other side would go untested.
    EXPECT_GT(kept, 0);
    EXPECT_GT(sold, 0);
    std::printf("[ figures  ] %d kills during a sale: %d kept the bag, %d sold it once\n", runs, kept, sold);
    // The last check closed the engine, so one is started again and the test ends with an engine
    // running, as it began.
    StartEngine();
}

}  // namespace
}  // namespace loam::game
