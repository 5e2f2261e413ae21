/*
 * Checks the player's money from the stored preferences through CurrencyManager to the label on
 * the panel. A test may first write a saved balance, then starts the scene, changes the money and
 * compares the manager, the store and the label. The balance has to be saved before the scene
 * starts, because the manager takes it up then. Restart between two scenes shows what outlives a
 * session.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"
#include "game/managers/CurrencyManager.h"
#include "game/ui/CurMoneyPanelScript.h"
#include "tests/support/CaseName.h"
#include "tests/support/EngineTest.h"

namespace loam::game {
namespace {

class CurrencyManagerTest : public loam::test::EngineTest {
protected:
    // The money manager and its label, as the main scene has them; the scene starts.
    CurrencyManager* StartScene() {
        // The label is wired to its panel before Begin, so the starting balance already shows when
        // this returns.
        auto* hud = scene().CreateObject("MoneyPanel");
        label = hud->AddComponent<Text>();
        hud->AddComponent<CurMoneyPanelScript>()->curMoneyText = label;
        auto* manager = scene().CreateObject("Managers")->AddComponent<CurrencyManager>();
        scene().Begin();
        return manager;
    }
    // A returning player with this much money.
    static void SavedMoney(int money) {
        Preferences::SetInt("CurrentMoney", money);
        // Marks the gift as given; otherwise the first-run gift would come into the balance under
        // test.
        Preferences::SetInt("isMoneyGifted", 1);
    }

    Text* label = nullptr;
};

TEST_F(CurrencyManagerTest, FirstRunGivesTheGiftOnceAndSavesIt) {
    CurrencyManager* money = StartScene();
    EXPECT_EQ(money->CurrentMoney(), 50);
    EXPECT_EQ(label->text, "$50");
    EXPECT_EQ(Preferences::GetInt("isMoneyGifted"), 1);
    EXPECT_EQ(Preferences::GetInt("CurrentMoney"), 50);

    Restart();
    // StartScene builds new objects, so both the manager and `label` are renewed here. A second
    // gift would show as 100.
    money = StartScene();
    EXPECT_EQ(money->CurrentMoney(), 50);
    EXPECT_EQ(label->text, "$50");
}

TEST_F(CurrencyManagerTest, EveryChangeIsSavedAtOnceAndShown) {
    SavedMoney(100);
    CurrencyManager* money = StartScene();
    EXPECT_EQ(label->text, "$100");
    money->AddMoney(25);
    EXPECT_EQ(label->text, "$125");
    money->SpendMoney(40);
    EXPECT_EQ(label->text, "$85");
    Restart();  // the store is closed and reopened: what was written reached it
    // Read before a manager exists in the new session, so the value can only come from the store.
    EXPECT_EQ(Preferences::GetInt("CurrentMoney"), 85);
    EXPECT_EQ(StartScene()->CurrentMoney(), 85);
}

// One row of the table: `expected` must hold for the manager, the store and the label alike.
struct MoneyCase {
    int start;
    bool spend;  // SpendMoney, else AddMoney
    int amount;
    int expected;
};
// Printed in test names and failure messages.
inline void PrintTo(const MoneyCase& c, std::ostream* os) {
    *os << c.start << (c.spend ? " spend " : " add ") << c.amount;
}

class MoneyArithmetic : public CurrencyManagerTest, public ::testing::WithParamInterface<MoneyCase> {};

TEST_P(MoneyArithmetic, FloorsAtZeroOnlyWhenSpending) {
    const auto [start, spend, amount, expected] = GetParam();
    SavedMoney(start);
    CurrencyManager* money = StartScene();
    if (spend) {
        money->SpendMoney(amount);
    } else {
        money->AddMoney(amount);
    }
    EXPECT_EQ(money->CurrentMoney(), expected);
    EXPECT_EQ(Preferences::GetInt("CurrentMoney"), expected);
    EXPECT_EQ(label->text, "$" + std::to_string(expected));
}

// Spending stops at 0 (30 - 45 gives 0), while adding a negative amount may go below it (10 - 20
// gives -10). Spending a negative amount adds. Results past the int range stop at INT_MAX: 0 minus
// INT_MIN would be 2147483648, one too many.
INSTANTIATE_TEST_SUITE_P(Table, MoneyArithmetic,
                         ::testing::Values(MoneyCase{30, true, 45, 0}, MoneyCase{30, true, 30, 0},
                                           MoneyCase{30, true, 10, 20}, MoneyCase{30, true, 0, 30},
                                           MoneyCase{30, true, -5, 35}, MoneyCase{0, true, INT_MIN, INT_MAX},
                                           MoneyCase{10, false, 5, 15}, MoneyCase{10, false, 0, 10},
                                           MoneyCase{10, false, -20, -10},
                                           MoneyCase{INT_MAX - 1, false, 5, INT_MAX}),
                         loam::test::CaseName{});

TEST_F(CurrencyManagerTest, WorksWithoutALabelInTheScene) {
    auto* manager = scene().CreateObject("Managers")->AddComponent<CurrencyManager>();
    scene().Begin();
    manager->AddMoney(7);
    // The first-run gift of 50 plus 7; no balance was saved beforehand.
    EXPECT_EQ(manager->CurrentMoney(), 57);
    EXPECT_EQ(Preferences::GetInt("CurrentMoney"), 57);
}

TEST_F(CurrencyManagerTest, ADuplicateManagerDoesNotStart) {
    SavedMoney(10);
    CurrencyManager* first = StartScene();
    auto* duplicate = scene().CreateObject("MoreManagers")->AddComponent<CurrencyManager>();
    // The step lets the duplicate's object be removed, so `duplicate` must not be dereferenced
    // after it. The whole object goes, not just the component, as the failed Find shows.
    Step();
    EXPECT_EQ(CurrencyManager::Instance(), first);
    EXPECT_EQ(scene().Find("MoreManagers"), nullptr);
    (void)duplicate;  // destroyed with its object
    EXPECT_EQ(first->CurrentMoney(), 10);
}

}  // namespace
}  // namespace loam::game
