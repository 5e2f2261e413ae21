// The drive panels' own behaviour beyond the scripted runs: levers spring back when let go (also
// when their panel is hidden mid-drag), the one-thumb joystick works either the wheels or the
// bucket, and the driver hands the shown panel's command to the vehicle or releases it.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/loader/DriveControllersManager.h"
#include "game/loader/DrivePanels.h"
#include "game/loader/LoaderDriver.h"
#include "game/loader/SpringBackSlider.h"
#include "tests/game/loader/LoaderFixture.h"

namespace loam::test {
namespace {

using namespace loam::game;

class DrivePanels : public LoaderTest {
protected:
    SpringBackSlider* Lever(Transform* parent) {
        RectTransform* rt = CreateUIObject(scene(), "Lever", parent, {}, {400, 100});
        auto* slider = rt->gameObject().AddComponent<Slider>();
        slider->minValue = -1;
        slider->maxValue = 1;
        auto* spring = rt->gameObject().AddComponent<SpringBackSlider>();
        spring->slider = slider;
        return spring;
    }
};

TEST_F(DrivePanels, LeversSpringBackWhenLetGoOrHidden) {
    GameObject* panel = scene().CreateObject("Panel");
    panel->AddComponent<RectTransform>();
    SpringBackSlider* lever = Lever(&panel->transform());
    Step();
    PointerEventData e;
    lever->OnPointerDown(e);
    lever->slider->SetValue(0.8f);
    EXPECT_TRUE(lever->isHeld());
    EXPECT_FLOAT_EQ(lever->value(), 0.8f);
    lever->OnPointerUp(e);
    EXPECT_FALSE(lever->isHeld());
    EXPECT_FLOAT_EQ(lever->value(), 0);

    lever->OnPointerDown(e);
    lever->slider->SetValue(-0.6f);
    panel->SetActive(false);  // the player switched schemes while holding it
    EXPECT_FALSE(lever->isHeld());
    EXPECT_FLOAT_EQ(lever->value(), 0);
}

// One thumb: the mode button's label says what the stick works (the scripted run drives and tips
// through it).
TEST_F(DrivePanels, OneThumbModeLabelFollowsTheMode) {
    GameObject* go = scene().CreateObject("Control4");
    auto* panel = go->AddComponent<OneThumbPanel>();
    RectTransform* label = CreateUIObject(scene(), "Label", nullptr);
    panel->modeLabel = label->gameObject().AddComponent<Text>();
    Step();
    EXPECT_FALSE(panel->bucketMode());
    EXPECT_EQ(panel->modeLabel->text, "<b>DRIVE</b>");
    panel->SetBucketMode(true);
    EXPECT_EQ(panel->modeLabel->text, "<b>ARM / BUCKET</b>");
}

// The driver hands the shown panel's command to the vehicle each step; disabled, it lets go.
TEST_F(DrivePanels, TheDriverFollowsTheShownPanelAndLetsGoWhenDisabled) {
    struct FixedPanel : DriveControlPanel {
        DriveCommand command;
        DriveCommand Read() const override { return command; }
    };
    Ground({}, 40, 2.0f);
    content::LoaderParts p = Loader();
    auto* manager = scene().CreateObject("Drive")->AddComponent<DriveControllersManager>();
    std::vector<FixedPanel*> panels;
    for (int i = 0; i < 4; ++i) {
        GameObject* go = scene().CreateObject("Control" + std::to_string(i + 1));
        auto* fp = go->AddComponent<FixedPanel>();
        fp->command.throttle = 0.25f * static_cast<float>(i + 1);
        fp->command.bucket = i % 2 == 0 ? 1.0f : -1.0f;
        panels.push_back(fp);
        manager->controllers.push_back(go);
    }
    manager->TurnController(2);
    auto* driver = p.root->AddComponent<LoaderDriver>();
    driver->vehicle = p.vehicle;
    driver->schemes = manager;
    StepPhysics(2);  // added to the running scene, the driver starts in the next frame
    EXPECT_FLOAT_EQ(p.vehicle->throttle(), 0.75f);
    EXPECT_FLOAT_EQ(p.vehicle->bucketInput(), 1);
    manager->TurnController(1);
    StepPhysics();
    EXPECT_FLOAT_EQ(p.vehicle->throttle(), 0.5f);
    EXPECT_FLOAT_EQ(p.vehicle->bucketInput(), -1);
    driver->SetEnabled(false);
    EXPECT_FLOAT_EQ(p.vehicle->throttle(), 0);
    EXPECT_FLOAT_EQ(p.vehicle->bucketInput(), 0);
    StepPhysics();
    EXPECT_FLOAT_EQ(p.vehicle->throttle(), 0) << "nobody drives";
}

}  // namespace
}  // namespace loam::test
