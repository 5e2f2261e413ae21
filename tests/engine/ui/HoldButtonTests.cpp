// A held control: press and release events through real pointers (touches on the input queue).
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/HoldButton.h"
#include "tests/engine/ui/UiFixture.h"

namespace loam::test {
namespace {

class HoldButtonTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        RectTransform* rt = Panel("Hold", root(), {0, 0}, {200, 200});  // the screen's centre
        rt->gameObject().AddComponent<Button>();
        hold = rt->gameObject().AddComponent<HoldButton>();
        hold->onPress.Subscribe([this] { ++presses; });
        hold->onRelease.Subscribe([this] { ++releases; });
        Begin();
    }
    void Down(int finger, Vector2 at = kCentre) {
        Input::TouchDown(finger, at);
        // One frame per call: the touch has been delivered by the time the test reads the counts.
        engine->Step();
    }
    void Up(int finger, Vector2 at = kCentre) {
        Input::TouchUp(finger, at);
        engine->Step();
    }
    // Usable as a default argument above because those are resolved with the whole class in view.
    static constexpr Vector2 kCentre{960, 540};
    HoldButton* hold = nullptr;
    int presses = 0, releases = 0;
};

TEST_F(HoldButtonTest, PressOnDownReleaseOnUpWhereverTheFingerIs) {
    Down(0);
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(hold->isHeld());
    Input::TouchMove(0, {100, 100});  // off the button
    engine->Step();
    EXPECT_EQ(releases, 0);
    Up(0, {100, 100});
    EXPECT_EQ(releases, 1);
    EXPECT_FALSE(hold->isHeld());
}

TEST_F(HoldButtonTest, TwoFingersHoldItOnceUntilTheLastLetsGo) {
    Down(0);
    // (980, 560) is on the button too, which spans 860 to 1060 by 440 to 640. Only the change from
    // no finger to one is a press, and only from one to none a release.
    Down(1, {980, 560});
    EXPECT_EQ(presses, 1);
    Up(0);
    EXPECT_EQ(releases, 0) << "still held by the second finger";
    Up(1, {980, 560});
    EXPECT_EQ(releases, 1);
}

TEST_F(HoldButtonTest, HidingItWhileHeldReleasesIt) {
    Down(0);
    // Releases at once, within the call; no step runs before the check.
    hold->gameObject().SetActive(false);
    EXPECT_EQ(releases, 1);
    Up(0);
    EXPECT_EQ(releases, 1) << "the finger's late release is no second one";
    hold->gameObject().SetActive(true);
    // A finger still counted from before the hiding would make this the second one on the button
    // and swallow the press.
    Down(2);
    EXPECT_EQ(presses, 2);
}

TEST_F(HoldButtonTest, APressElsewhereIsNotAPress) {
    Down(0, {100, 100});
    Up(0, {100, 100});
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(releases, 0);
}

}  // namespace
}  // namespace loam::test
