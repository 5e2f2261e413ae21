/*
 * Turns widget state into one DriveCommand per call, through small helpers that yield 0 for an
 * absent widget. Each Read starts from a zeroed command and fills in only the axes its scheme has,
 * so of these panels only the pedals can brake. The one-thumb panel alone keeps state between
 * calls: a flag that decides which pair of axes the stick feeds.
 */
#include "game/loader/DrivePanels.h"

namespace loam::game {
namespace {

Vector2 Stick(const Ref<Joystick>& j) {
    return j ? j->Direction() : Vector2{0, 0};
}

float Held(const Ref<Button>& b) {
    return b && b->isPressed() ? 1.0f : 0.0f;
}

float Lever(const Ref<SpringBackSlider>& s) {
    return s ? s->value() : 0.0f;
}

}  // namespace

DriveCommand TwoJoysticksPanel::Read() const {
    const Vector2 drive = Stick(driveJoystick), work = Stick(bucketJoystick);
    DriveCommand c;
    c.throttle = drive.y;
    c.steer = drive.x;
    c.arm = work.y;
    c.bucket = work.x;
    return c;
}

DriveCommand JoystickButtonsPanel::Read() const {
    const Vector2 drive = Stick(driveJoystick);
    DriveCommand c;
    c.throttle = drive.y;
    c.steer = drive.x;
    // Opposite buttons cancel: both held give 1 - 1 = 0, the lower one alone gives 0 - 1 = -1.
    c.arm = Held(armUp) - Held(armDown);
    c.bucket = Held(bucketTip) - Held(bucketCurl);
    return c;
}

DriveCommand PedalsPanel::Read() const {
    DriveCommand c;
    c.throttle = Held(gasPedal) - Held(reversePedal);
    c.brake = Held(brakePedal);
    c.steer = Lever(steering);
    c.arm = Lever(armLever);
    c.bucket = Lever(bucketLever);
    return c;
}

void OneThumbPanel::OnStart() {
    if (modeButton) click_ = modeButton->onClick.Subscribe([this] { SetBucketMode(!bucketMode_); }, this);
    // Brings label and tint into line with the flag before the first tap.
    SetBucketMode(bucketMode_);
}

void OneThumbPanel::OnDestroy() {
    if (modeButton && click_) modeButton->onClick.Unsubscribe(click_);
}

void OneThumbPanel::SetBucketMode(bool on) {
    bucketMode_ = on;
    if (modeLabel) modeLabel->text = on ? "<b>ARM / BUCKET</b>" : "<b>DRIVE</b>";
    if (modeButton)
        if (Image* img = modeButton->image()) img->color = on ? bucketColor : driveColor;
}

DriveCommand OneThumbPanel::Read() const {
    const Vector2 s = Stick(joystick);
    DriveCommand c;
    // The pair not chosen stays 0, so changing mode with the stick pushed drops throttle and steer
    // at the next read.
    if (bucketMode_) {
        c.arm = s.y;
        c.bucket = s.x;
    } else {
        c.throttle = s.y;
        c.steer = s.x;
    }
    return c;
}

}  // namespace loam::game
