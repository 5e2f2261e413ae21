/*
 * Exercises the reputation manager together with the panel that shows its level and progress. Most
 * tests start a small scene with given thresholds, change the reputation through AddReputation or
 * SpendReputation, then read the result from the manager, the label, the bar, the log or the
 * stored preferences. The manager loads the stored reputation when the scene begins, so a test
 * that needs a starting value writes the preference first. Level and progress are derived from
 * that one number and the thresholds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/managers/ReputationManager.h"
#include "game/ui/CurReputationPanelScript.h"
#include "tests/support/CaseName.h"
#include "tests/support/EngineTest.h"

namespace loam::game {
namespace {

class ReputationManagerTest : public loam::test::EngineTest {
protected:
    // The reputation manager with these thresholds and its label; the scene starts.
    ReputationManager* StartScene(std::vector<int> thresholds) {
        auto* hud = scene().CreateObject("ReputationPanel");
        bar = hud->AddComponent<Image>();
        // Starts at a value that no test expects, so a matching fill can only come from the panel
        // having written it.
        bar->fillAmount = 0.5f;
        label = hud->AddComponent<Text>();
        auto* panel = hud->AddComponent<CurReputationPanelScript>();
        panel->sliderImage = bar;
        panel->reputationText = label;
        auto* manager = scene().CreateObject("Managers")->AddComponent<ReputationManager>();
        // Set before the scene begins, because a manager that has no thresholds at that point
        // takes the shipped ones.
        manager->reputationLVLs =
            std::make_shared<ReputationLVLsConfig>(ReputationLVLsConfig{std::move(thresholds)});
        scene().Begin();
        return manager;
    }

    // Both pointers are filled by StartScene and belong to objects of the scene, so they are null
    // before it runs.
    Image* bar = nullptr;
    Text* label = nullptr;
};

// The level counts from 0, while the label shows it plus one.
struct LevelCase {
    int reputation;
    int level;
    float percent;
};
// Printed in test names and failure messages.
inline void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << "reputation " << c.reputation;
}

class ReputationLevels : public ReputationManagerTest, public ::testing::WithParamInterface<LevelCase> {};

// Each threshold is the cost of one level, not a running total, so levels 1, 2 and 3 begin at 10,
// 30 and 60. Reputation 35 is level 2 with 35 - 30 = 5 of the 30 needed, a progress of 5/30.
TEST_P(ReputationLevels, ThresholdsTenTwentyThirtyAtSceneStart) {
    const auto [reputation, level, percent] = GetParam();
    Preferences::SetInt("CurrentReputtion", reputation);
    ReputationManager* manager = StartScene({10, 20, 30});
    EXPECT_EQ(manager->CurrentReputtion, reputation);
    EXPECT_EQ(manager->CurrentReputtionLVL(), level);
    EXPECT_FLOAT_EQ(manager->curPercentOfNeededReputetion(), percent);
    EXPECT_EQ(label->text, "LVL " + std::to_string(level + 1));
    EXPECT_FLOAT_EQ(bar->fillAmount, percent);
}

// At the top level the progress keeps its last value, which at scene start is the initial 0.
INSTANTIATE_TEST_SUITE_P(Table, ReputationLevels,
                         ::testing::Values(LevelCase{0, 0, 0.0f}, LevelCase{9, 0, 0.9f},
                                           LevelCase{10, 1, 0.0f}, LevelCase{29, 1, 19.0f / 20.0f},
                                           LevelCase{35, 2, 5.0f / 30.0f}, LevelCase{59, 2, 29.0f / 30.0f},
                                           LevelCase{60, 3, 0.0f}, LevelCase{1000, 3, 0.0f}),
                         loam::test::CaseName{});

TEST_F(ReputationManagerTest, TopLevelKeepsThePreviousProgress) {
    ReputationManager* manager = StartScene({10, 20, 30});
    manager->AddReputation(9);
    EXPECT_FLOAT_EQ(manager->curPercentOfNeededReputetion(), 0.9f);
    Log::ClearCaptured();
    // 9 + 51 = 60 is exactly the sum of the thresholds, so the top level is reached with nothing
    // left over.
    manager->AddReputation(51);
    EXPECT_EQ(manager->CurrentReputtionLVL(), 3);
    EXPECT_FLOAT_EQ(manager->curPercentOfNeededReputetion(), 0.9f);
    EXPECT_TRUE(Log::Captured().empty());  // no progress line at the top level
    EXPECT_EQ(label->text, "LVL 4");
}

TEST_F(ReputationManagerTest, LogsTheProgressOfEveryComputation) {
    ReputationManager* manager = StartScene({10, 20, 30});
    EXPECT_TRUE(Log::Contains("curPercentOfNeededReputetion: 0", LogLevel::Info));
    manager->AddReputation(9);
    EXPECT_TRUE(Log::Contains("curPercentOfNeededReputetion: 0.9", LogLevel::Info));
    // 9 + 26 = 35, which is 5 of 30 into level 2.
    manager->AddReputation(26);
    EXPECT_TRUE(Log::Contains("curPercentOfNeededReputetion: 0.16666667", LogLevel::Info));
}

// With no thresholds there is no level to reach, so even 1000 points leave level 0 and a progress
// of 0.
TEST_F(ReputationManagerTest, EmptyThresholdsKeepLevelZero) {
    ReputationManager* manager = StartScene({});
    for (int amount : {0, 5, 1000}) {
        manager->AddReputation(amount);
        EXPECT_EQ(manager->CurrentReputtionLVL(), 0);
        EXPECT_EQ(manager->curPercentOfNeededReputetion(), 0.0f);
    }
    EXPECT_EQ(label->text, "LVL 1");
    EXPECT_EQ(bar->fillAmount, 0.0f);
}

TEST_F(ReputationManagerTest, ChangesAreSavedAndRestored) {
    ReputationManager* manager = StartScene({10, 20, 30});
    manager->AddReputation(12);
    EXPECT_EQ(Preferences::GetInt("CurrentReputtion"), 12);
    // Spending below a threshold takes the level back: 12 is level 1, 7 is level 0.
    manager->SpendReputation(5);
    EXPECT_EQ(Preferences::GetInt("CurrentReputtion"), 7);
    EXPECT_EQ(manager->CurrentReputtionLVL(), 0);
    Restart();
    // The new threshold of 5 turns the restored 7 into level 1, which shows that the level is
    // computed again from the reputation and not restored from the earlier run.
    manager = StartScene({5});
    EXPECT_EQ(manager->CurrentReputtion, 7);
    EXPECT_EQ(manager->CurrentReputtionLVL(), 1);
}

struct SpendCase {
    int start;
    int amount;
    int expected;
};
// Printed in test names and failure messages.
inline void PrintTo(const SpendCase& c, std::ostream* os) {
    *os << c.start << " spend " << c.amount;
}

class ReputationSpend : public ReputationManagerTest, public ::testing::WithParamInterface<SpendCase> {};

// The floor applies to the stored value as well as the one in memory: 35 - 40 would be -5 and
// becomes 0. A negative amount adds, so spending -5 gives 40.
TEST_P(ReputationSpend, FloorsAtZero) {
    const auto [start, amount, expected] = GetParam();
    Preferences::SetInt("CurrentReputtion", start);
    ReputationManager* manager = StartScene({10, 20, 30});
    manager->SpendReputation(amount);
    EXPECT_EQ(manager->CurrentReputtion, expected);
    EXPECT_EQ(Preferences::GetInt("CurrentReputtion"), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ReputationSpend,
                         ::testing::Values(SpendCase{35, 40, 0}, SpendCase{35, 35, 0}, SpendCase{35, 5, 30},
                                           SpendCase{35, -5, 40}),
                         loam::test::CaseName{});

TEST_F(ReputationManagerTest, LevelRisesWithAnAddedReward) {
    ReputationManager* manager = StartScene({10, 20, 30});
    manager->AddReputation(9);
    EXPECT_EQ(manager->CurrentReputtionLVL(), 0);
    // Reaching a threshold exactly is enough: 10 is level 1 with the progress back at 0, not level
    // 0 with a full bar.
    manager->AddReputation(1);
    EXPECT_EQ(manager->CurrentReputtionLVL(), 1);
    EXPECT_EQ(label->text, "LVL 2");
    EXPECT_EQ(bar->fillAmount, 0.0f);
}

TEST_F(ReputationManagerTest, WithoutThresholdsInTheSceneTheShippedAssetIsUsed) {
    auto* manager = scene().CreateObject("Managers")->AddComponent<ReputationManager>();
    scene().Begin();
    ASSERT_NE(manager->reputationLVLs, nullptr);
    // These two checks stop the test at once, since the next line reads the first threshold.
    ASSERT_FALSE(manager->reputationLVLs->ReputationLVLs.empty());
    manager->AddReputation(manager->reputationLVLs->ReputationLVLs[0]);
    EXPECT_EQ(manager->CurrentReputtionLVL(), 1);
}

}  // namespace
}  // namespace loam::game
