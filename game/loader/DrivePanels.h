#pragma once
// The four drive-control schemes' panels (ControllerType Control1 … Control4). Each reads the
// widgets the scene gave it; a missing widget reads as neutral.
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "game/loader/DriveControlPanel.h"
#include "game/loader/SpringBackSlider.h"

namespace loam::game {

// Control1: the left joystick drives (up forward, down reverse) and steers (left, right); the
// right one lifts and lowers the arm (up, down) and tips the bucket (right forward, left back).
class TwoJoysticksPanel : public DriveControlPanel {
    LOAM_COMPONENT(TwoJoysticksPanel)
public:
    Ref<Joystick> driveJoystick;
    Ref<Joystick> bucketJoystick;
    DriveCommand Read() const override;
};

// Control2: the left joystick drives and steers; four large buttons, held, raise and lower the
// arm and curl and tip the bucket.
class JoystickButtonsPanel : public DriveControlPanel {
    LOAM_COMPONENT(JoystickButtonsPanel)
public:
    Ref<Joystick> driveJoystick;
    Ref<Button> armUp, armDown, bucketCurl, bucketTip;
    DriveCommand Read() const override;
};

// Control3: pedals (held: forward, brake, reverse), a steering slider and the arm and bucket
// sliders, all springing back to the middle when let go. Slider values run -1..1.
class PedalsPanel : public DriveControlPanel {
    LOAM_COMPONENT(PedalsPanel)
public:
    Ref<Button> gasPedal, brakePedal, reversePedal;
    Ref<SpringBackSlider> steering, armLever, bucketLever;
    DriveCommand Read() const override;
};

// Control4, for one thumb: one joystick that either drives and steers or, after a tap on the mode
// button beside it, works the arm (up, down) and the bucket (right tips, left curls) while the
// machine holds still.
class OneThumbPanel : public DriveControlPanel {
    LOAM_COMPONENT(OneThumbPanel)
public:
    Ref<Joystick> joystick;
    Ref<Button> modeButton;
    Ref<Text> modeLabel;
    Color driveColor{0.16f, 0.19f, 0.25f, 0.82f};
    Color bucketColor{0.85f, 0.55f, 0.08f, 0.95f};

    bool bucketMode() const { return bucketMode_; }
    void SetBucketMode(bool on);
    DriveCommand Read() const override;

    void OnStart() override;
    void OnDestroy() override;

private:
    bool bucketMode_ = false;
    SubscriptionId click_ = 0;
};

}  // namespace loam::game
