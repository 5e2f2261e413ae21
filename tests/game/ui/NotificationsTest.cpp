/*
 * Drives sliding message banners frame by frame and checks their place, text and visibility. A
 * message goes from the manager or from PlayerNotices to a panel script, which shows its panel,
 * slides down 165 units in 0.5 s, stays for the display time, slides back and hides the panel.
 * Slides run in scaled game time and the stay in unscaled time. The base fixture leaves the scene
 * not begun, so a test can change references or send a message first.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIObject.h"
#include "game/ui/KeyNotificationPanelScript.h"
#include "game/ui/NotificationsManager.h"
#include "game/utils/PlayerNotices.h"
#include "tests/support/EngineTest.h"

namespace loam::game {
namespace {

// A banner placed at (0, 400) under a root canvas, hidden; frames of 0.1 s so that a slide is 5 frames
// and the default stay 20.
class Notifications : public loam::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Transform* root = &CreateCanvas(scene(), "Canvas")->transform();
        banner = CreateUIObject(scene(), "Banner", root, {0, 400}, {800, 120});
        panel = CreateUIObject(scene(), "MessagePanel", &banner->transform(), {0, 0}, {800, 120});
        text = CreateUIObject(scene(), "Text", &panel->transform())->gameObject().AddComponent<Text>();
        // The panel starts hidden while the banner object stays active, so the script on the
        // banner can run and show the panel later.
        panel->gameObject().SetActive(false);
        script = banner->gameObject().AddComponent<NotificationPanelScript>();
        script->notificationText = text;
        script->messagePanel = &panel->gameObject();
        manager = scene().CreateObject("Managers")->AddComponent<NotificationsManager>();
        manager->notificationPanelScript = script;
    }
    void Frames(int n) { Step(n, 0.1); }
    float y() const { return banner->anchoredPosition().y; }
    bool shown() const { return panel->gameObject().activeSelf(); }

    RectTransform* banner = nullptr;
    RectTransform* panel = nullptr;
    Text* text = nullptr;
    NotificationPanelScript* script = nullptr;
    NotificationsManager* manager = nullptr;
};

// Set-up takes the hidden place from where the scene put the banner and derives the visible one
// from it: 400 - 165 = 235, with x kept. The panel stays hidden until a message comes.
TEST_F(Notifications, SetUpAtCreation) {
    scene().Begin();
    EXPECT_EQ(script->hiddenPosition, (Vector2{0, 400}));
    EXPECT_EQ(script->visiblePosition, (Vector2{0, 235}));
    EXPECT_EQ(script->rectTransform.Get(), banner);
    EXPECT_FLOAT_EQ(script->initialDisplayTime, 2);
    EXPECT_FALSE(script->currentTween.IsActive());
    EXPECT_FALSE(shown());
}

TEST_F(Notifications, ZeroMeansTheInitialDisplayTime) {
    scene().Begin();
    manager->ShowNotificationPanel("Your bag is full", 0);
    EXPECT_EQ(text->text, "Your bag is full");
    EXPECT_TRUE(shown());
    EXPECT_FLOAT_EQ(script->displayTime, 2);
    Frames(2);
    EXPECT_LT(y(), 400);
    EXPECT_GT(y(), 235);
    Frames(3);  // 0.5 s: down
    EXPECT_FLOAT_EQ(y(), 235);
    Frames(20);  // the 2 s stay ends on this frame; the slide back starts from the visible place
    EXPECT_FLOAT_EQ(y(), 235);
    EXPECT_TRUE(shown());
    // Frame 26 is the first that moves the banner up. Frame 30 ends the slide, and by then the
    // panel is hidden and the tween is done.
    Frames(1);
    EXPECT_GT(y(), 235);
    Frames(4);
    EXPECT_FLOAT_EQ(y(), 400);
    EXPECT_FALSE(shown());
    EXPECT_FALSE(script->currentTween.IsActive());
}

TEST_F(Notifications, SixSecondsThenZeroGoesBackToTheInitialTime) {
    scene().Begin();
    manager->ShowNotificationPanel("The battery is empty", 6);
    EXPECT_FLOAT_EQ(script->displayTime, 6);
    Frames(5 + 59);
    EXPECT_FLOAT_EQ(y(), 235);
    Frames(2);  // the 6 s stay has ended: sliding back
    EXPECT_GT(y(), 235);
    Frames(10);
    EXPECT_FALSE(shown());
    // The 6 s of the earlier message must not stick: 0 has to reach the initial time, not the last
    // display time.
    manager->ShowNotificationPanel("Your bag is full", 0);
    EXPECT_FLOAT_EQ(script->displayTime, 2);
    Frames(5 + 20 + 1);
    EXPECT_GT(y(), 235);
}

TEST_F(Notifications, ASecondMessageWhileSlidingInReplacesTheFirst) {
    scene().Begin();
    manager->ShowNotificationPanel("first", 0);
    Frames(3);
    ASSERT_LT(y(), 400);
    // A copy of the handle is kept because the next message puts its own tween in currentTween.
    // The copy shows that the first tween was stopped and does not move the banner beside the new
    // one.
    Tween first = script->currentTween;
    manager->ShowNotificationPanel("second", 0);
    EXPECT_FALSE(first.IsActive());
    EXPECT_EQ(text->text, "second");
    EXPECT_FLOAT_EQ(y(), 400);  // back at the hidden place at once
    Frames(4);
    EXPECT_LT(y(), 400);
    EXPECT_GT(y(), 235);
    Frames(1);
    EXPECT_FLOAT_EQ(y(), 235);
    // The first message's stay would have ended after 2.5 s; the second stays its own 2 s.
    Frames(19);
    // That makes 5 + 19 = 24 frames since the second message and 27 since the first. A stay left
    // over from the first, due to end at frame 25, would show here as movement.
    EXPECT_FLOAT_EQ(y(), 235);
    Frames(2);
    EXPECT_GT(y(), 235);
}

// After 10 frames the first message has been down for 5. The second jumps back to the hidden
// place, slides in again and stays its own 3 s, so it leaves at frame 5 + 30 + 1 = 36.
TEST_F(Notifications, ASecondMessageWhileStayingRestartsTheSlide) {
    scene().Begin();
    manager->ShowNotificationPanel("first", 0);
    Frames(10);
    manager->ShowNotificationPanel("second", 3);
    EXPECT_FLOAT_EQ(y(), 400);
    Frames(5 + 30);
    EXPECT_FLOAT_EQ(y(), 235);
    Frames(1);
    EXPECT_GT(y(), 235);
}

TEST_F(Notifications, TimeScaleZeroStopsTheSlidesButNotTheStay) {
    scene().Begin();
    Time::SetTimeScale(0);
    manager->ShowNotificationPanel("paused", 0);
    Frames(10);
    EXPECT_FLOAT_EQ(y(), 400);  // the slide waits for game time
    Time::SetTimeScale(1);
    Frames(5);
    EXPECT_FLOAT_EQ(y(), 235);
    Time::SetTimeScale(0);
    Frames(20);  // the stay counts in unscaled time and ends; the slide back waits
    EXPECT_FLOAT_EQ(y(), 235);
    EXPECT_TRUE(shown());
    EXPECT_TRUE(script->currentTween.IsActive());
    // Three more seconds without game time: the tween stays active but makes no progress, so the
    // slide back still has its 5 frames to run.
    Frames(30);
    EXPECT_FLOAT_EQ(y(), 235);
    Time::SetTimeScale(1);
    Frames(5);
    EXPECT_FLOAT_EQ(y(), 400);
    EXPECT_FALSE(shown());
}

TEST_F(Notifications, AMessageOfNoTextShowsAnEmptyBanner) {
    scene().Begin();
    // Old text is put in first, so the check proves that the empty message is written and not
    // skipped.
    text->text = "old";
    script->SetUpNewNotificationPanel("", 0);
    EXPECT_EQ(text->text, "");
    EXPECT_TRUE(shown());
}

TEST_F(Notifications, WithoutABannerTheManagerShowsNothing) {
    manager->notificationPanelScript = nullptr;
    scene().Begin();
    manager->ShowNotificationPanel("lost", 0);
    EXPECT_EQ(text->text, "");
    EXPECT_FALSE(shown());
}

TEST_F(Notifications, AMessageBeforeTheBannersSetUpKeepsItsScenePlace) {
    // A sender that runs before the banner is set up: the banner sets itself up first.
    script->SetUpNewNotificationPanel("early", 0);
    // If Begin took the hidden place again after these frames, a banner already on its way down
    // could store a spot below 400 and return there. The 30 frames after Begin are enough for a
    // whole default message, 5 + 20 + 5.
    Frames(2);
    scene().Begin();
    EXPECT_EQ(script->hiddenPosition, (Vector2{0, 400}));
    Frames(30);
    EXPECT_FLOAT_EQ(y(), 400);
}

// Adds a key banner beside the general one under the same canvas, with its own place and widgets,
// so tests can see that a message to one leaves the other alone. The set-up begins the scene once
// the references and sprite names are filled in, so the tests here do not call Begin themselves.
class KeyNotifications : public Notifications {
protected:
    void SetUp() override {
        Notifications::SetUp();
        GameObject* c = &banner->transform().parent()->gameObject();
        keyBanner = CreateUIObject(scene(), "KeyBanner", &c->transform(), {300, 500}, {600, 120});
        keyPanel = CreateUIObject(scene(), "KeyPanel", &keyBanner->transform());
        keyText =
            CreateUIObject(scene(), "KeyText", &keyPanel->transform())->gameObject().AddComponent<Text>();
        keyIcon =
            CreateUIObject(scene(), "KeyIcon", &keyPanel->transform())->gameObject().AddComponent<Image>();
        keyPanel->gameObject().SetActive(false);
        key = keyBanner->gameObject().AddComponent<KeyNotificationPanelScript>();
        key->notificationText = keyText;
        key->messagePanel = &keyPanel->gameObject();
        key->icon = keyIcon;
        key->search = "magnifier";
        key->key = "gate_key";
        scene().Begin();
    }
    RectTransform *keyBanner = nullptr, *keyPanel = nullptr;
    Text* keyText = nullptr;
    Image* keyIcon = nullptr;
    KeyNotificationPanelScript* key = nullptr;
};

TEST_F(KeyNotifications, IconFollowsTheKindOfMessage) {
    EXPECT_EQ(KeyNotificationPanelScript::Instance(), key);
    EXPECT_EQ(key->visiblePosition, (Vector2{300, 335}));
    KeyNotificationPanelScript::Instance()->SetUpNewNotificationPanel(TypeOfKeyNotification::FindKey,
                                                                      "Find the key", 0);
    EXPECT_EQ(keyIcon->sprite, "magnifier");
    EXPECT_EQ(keyText->text, "Find the key");
    EXPECT_TRUE(keyPanel->gameObject().activeSelf());
    Frames(5);
    EXPECT_FLOAT_EQ(keyBanner->anchoredPosition().y, 335);
    key->SetUpNewNotificationPanel(TypeOfKeyNotification::KeyWasFound, "You found the key", 0);
    EXPECT_EQ(keyIcon->sprite, "gate_key");
    EXPECT_FLOAT_EQ(keyBanner->anchoredPosition().y, 500);
    Frames(5 + 20 + 5);
    EXPECT_FALSE(keyPanel->gameObject().activeSelf());
    // The general banner was not touched.
    EXPECT_FALSE(shown());
    // The numbers behind the two kinds are fixed here, so reordering the enum fails this test.
    EXPECT_EQ(static_cast<int>(TypeOfKeyNotification::FindKey), 0);
    EXPECT_EQ(static_cast<int>(TypeOfKeyNotification::KeyWasFound), 1);
}

// The game's rules raise messages without knowing the banners; the banners show them while they live.
TEST_F(KeyNotifications, MessagesOfTheRulesReachTheBannersWhileTheyLive) {
    PlayerNotices::Show("Your bag is full", 0);
    EXPECT_EQ(text->text, "Your bag is full");
    EXPECT_TRUE(shown());
    PlayerNotices::ShowKey(true, "Now you can open the passage to the LEVEL 2 area.", 0);
    EXPECT_EQ(keyText->text, "Now you can open the passage to the LEVEL 2 area.");
    EXPECT_EQ(keyIcon->sprite, "gate_key");
    PlayerNotices::ShowKey(false, "Find it", 0);
    EXPECT_EQ(keyIcon->sprite, "magnifier");

    scene().Destroy(&manager->gameObject());
    scene().Destroy(&key->gameObject());
    // A frame runs before the checks so that the destroyed objects are gone. By then both notices
    // must have lost their listeners, or a later message would call into objects that no longer
    // exist.
    Frames(1);
    EXPECT_TRUE(PlayerNotices::banner().empty());
    EXPECT_TRUE(PlayerNotices::keyBanner().empty());
    PlayerNotices::Show("nobody listens", 0);  // no banner: nothing shown, nothing breaks
}

}  // namespace
}  // namespace loam::game
