/*
 * Checks that the money and reputation labels follow their managers. A manager raises an event
 * when its value changes, and a label that has subscribed redraws itself from the manager's state;
 * a label also refreshes when it starts. The tests vary the order in which the two appear: manager
 * created on demand, manager disabled, label added late, label or manager destroyed. The money
 * event is static and outlives a single scene, so subscriptions are compared with a count taken
 * beforehand.
 */
#include <gtest/gtest.h>

#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/managers/CurrencyManager.h"
#include "game/managers/ReputationManager.h"
#include "game/ui/CurMoneyPanelScript.h"
#include "game/ui/CurReputationPanelScript.h"
#include "tests/support/EngineTest.h"

namespace loam::game {
namespace {

using StatusPanels = loam::test::EngineTest;

TEST_F(StatusPanels, MoneyLabelShowsDollarAndAmount) {
    auto* hud = scene().CreateObject("MoneyPanel");
    auto* text = hud->AddComponent<Text>();
    auto* panel = hud->AddComponent<CurMoneyPanelScript>();
    panel->curMoneyText = text;
    scene().Begin();
    EXPECT_EQ(text->text, "");  // the label changes only when the manager says so
    // Adding nothing still matters here: asking for the instance creates the manager.
    CurrencyManager::Instance()->AddMoney(0);
    Step();  // the manager created on demand starts: the gift
    EXPECT_EQ(text->text, "$50");
    // One more than the 50 held: the balance stops at zero and does not go negative, and the label
    // follows without a step.
    CurrencyManager::Instance()->SpendMoney(51);
    EXPECT_EQ(text->text, "$0");
}

TEST_F(StatusPanels, ReputationLabelRefreshesAtItsOwnSceneStart) {
    auto* hud = scene().CreateObject("ReputationPanel");
    auto* bar = hud->AddComponent<Image>();
    auto* text = hud->AddComponent<Text>();
    auto* panel = hud->AddComponent<CurReputationPanelScript>();
    panel->sliderImage = bar;
    panel->reputationText = text;
    // A manager that does not start by itself (disabled), holding level 1 with 4 of 20.
    auto* reputation = scene().CreateObject("Managers")->AddComponent<ReputationManager>();
    // Being disabled, the manager does not start and announces nothing, so the label has to fetch
    // the values itself.
    reputation->SetEnabled(false);
    reputation->reputationLVLs = std::make_shared<ReputationLVLsConfig>(ReputationLVLsConfig{{10, 20}});
    // The first level takes 10 of the 14, which leaves 4 of the next 20: a bar of 0.2. The label
    // counts levels from one, so level 1 reads "LVL 2".
    reputation->CurrentReputtion = 14;
    reputation->CalculateCurReputationLvl();
    // Wrong values on purpose: what is read after Begin can then only come from the label's own
    // refresh.
    text->text.clear();
    bar->fillAmount = 1;

    scene().Begin();
    EXPECT_EQ(text->text, "LVL 2");
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.2f);
}

TEST_F(StatusPanels, AManagerMakesNoLabelAndALabelAddedLaterFollowsIt) {
    // The manager only raises its event: a scene without a label gets none, and a label added to
    // the running scene shows the next change.
    auto* reputation = scene().CreateObject("Managers")->AddComponent<ReputationManager>();
    // With a single threshold of 10, the 12 points added below go past the end of the table, and
    // the label must still show the level reached.
    reputation->reputationLVLs = std::make_shared<ReputationLVLsConfig>(ReputationLVLsConfig{{10}});
    scene().Begin();
    Step();
    EXPECT_EQ(scene().Find("CurReputationPanelScript"), nullptr);
    EXPECT_TRUE(scene().FindAll<CurReputationPanelScript>(true).empty());
    GameObject* late = scene().CreateObject("LateLabel");
    auto* text = late->AddComponent<Text>();
    // No step runs between this line and the change of reputation, so a label added to a running
    // scene has to be subscribed by the time AddComponent returns.
    late->AddComponent<CurReputationPanelScript>()->reputationText = text;
    reputation->AddReputation(12);
    EXPECT_EQ(text->text, "LVL 2");
    EXPECT_EQ(CurReputationPanelScript::Instance()->gameObject().name, "LateLabel");
}

// A destroyed label no longer follows the manager (its subscription goes with it), and a second
// label, a duplicate, never subscribes.
TEST_F(StatusPanels, DestroyedAndDuplicateLabelsDoNotFollowTheManager) {
    auto* hud = scene().CreateObject("MoneyPanel");
    auto* text = hud->AddComponent<Text>();
    hud->AddComponent<CurMoneyPanelScript>()->curMoneyText = text;
    auto* other = scene().CreateObject("SecondMoneyPanel");
    auto* otherText = other->AddComponent<Text>();
    other->AddComponent<CurMoneyPanelScript>()->curMoneyText = otherText;
    auto* money = scene().CreateObject("Managers")->AddComponent<CurrencyManager>();
    // Taken before the scene begins, because the labels subscribe only then. One more afterwards
    // means one label subscribed; two more would mean the duplicate did too.
    const size_t before = CurrencyManager::moneyChanged.count();
    scene().Begin();
    EXPECT_EQ(text->text, "$50");
    EXPECT_EQ(otherText->text, "");
    EXPECT_EQ(CurrencyManager::moneyChanged.count(), before + 1) << "the duplicate did not subscribe";
    scene().Destroy(hud);
    // The destruction needs a step to take effect before the subscriptions are counted again.
    Step();
    EXPECT_EQ(CurrencyManager::moneyChanged.count(), before);
    money->AddMoney(5);  // reaches no destroyed label
    EXPECT_EQ(money->CurrentMoney(), 55);
}

// No reputation has been earned, so the stored level is 0 and the label adds one. The bar image is
// left unset, which must not keep the text from being drawn.
TEST_F(StatusPanels, LevelZeroShowsLevelOne) {
    auto* hud = scene().CreateObject("ReputationPanel");
    auto* text = hud->AddComponent<Text>();
    hud->AddComponent<CurReputationPanelScript>()->reputationText = text;
    auto* reputation = scene().CreateObject("Managers")->AddComponent<ReputationManager>();
    reputation->reputationLVLs = std::make_shared<ReputationLVLsConfig>(ReputationLVLsConfig{{10, 20}});
    scene().Begin();
    EXPECT_EQ(text->text, "LVL 1");
}

TEST_F(StatusPanels, PanelsWithoutWidgetsDoNothing) {
    scene().CreateObject("Panels")->AddComponent<CurMoneyPanelScript>();
    auto* reputationPanel = scene().CreateObject("Rep")->AddComponent<CurReputationPanelScript>();
    scene().Begin();
    // No step follows, so the manager made here has not started and its gift of 50 is not in the
    // stored amount: 3 and not 53.
    CurrencyManager::Instance()->AddMoney(3);
    CurMoneyPanelScript::Instance()->UpdatePanel();
    reputationPanel->RefreshPanel();
    EXPECT_EQ(Preferences::GetInt("CurrentMoney"), 3);
}

TEST_F(StatusPanels, RefreshAfterTheManagerIsGoneLeavesTheLabel) {
    auto* hud = scene().CreateObject("MoneyPanel");
    auto* text = hud->AddComponent<Text>();
    auto* panel = hud->AddComponent<CurMoneyPanelScript>();
    panel->curMoneyText = text;
    auto* managers = scene().CreateObject("Managers");
    managers->AddComponent<CurrencyManager>();
    scene().Begin();
    ASSERT_EQ(text->text, "$50");
    scene().Destroy(managers);
    Step();
    // The refresh finds no manager. It must keep the last amount and log the warning, and not
    // bring a new manager to life.
    panel->UpdatePanel();
    EXPECT_EQ(text->text, "$50");
    EXPECT_TRUE(
        Log::Contains("[Singleton] Instance of CurrencyManager is already destroyed.", LogLevel::Warning));
}

}  // namespace
}  // namespace loam::game
