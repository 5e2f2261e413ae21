/*
 * Builds one canvas with two full-screen groups, one for driving and one for walking, and returns
 * pointers to the parts a caller needs. The driving group holds a look pad, four alternative
 * control panels, an exit button and a menu for choosing a scheme. Small helpers make the sticks,
 * levers and buttons, and each panel's script is given the controls it reads. Creation order
 * matters, because later siblings are drawn over earlier ones and get touches first. At the end
 * the driving group is active with its first panel, and the walking group is hidden.
 */
#include "content/DriveControlsBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/loader/DriveControllersManager.h"
#include "game/loader/DrivePanels.h"
#include "game/loader/DriveSchemeMenu.h"
#include "game/loader/SpringBackSlider.h"
#include "game/loader/VehicleLookPad.h"
#include "game/ui/TouchInputHandler.h"

namespace loam::content {
namespace {

using namespace loam::game;

constexpr Color kButtonColour{0.16f, 0.19f, 0.25f, 0.82f};
constexpr Color kAccent{0.98f, 0.74f, 0.15f, 1};
constexpr Color kLabel{0.95f, 0.96f, 0.98f, 1};

// Where an element hangs: one of the screen's corners or edges, by anchor (0..1 each way).
RectTransform* Element(Scene& s, const std::string& name, Transform* parent, Vector2 anchor, Vector2 at,
                       Vector2 size) {
    RectTransform* rt = CreateUIObject(s, name, parent, at, size);
    rt->SetAnchors(anchor, anchor);
    // Set again after the anchors, so that `at` counts from the chosen corner or edge and not from
    // the default anchor.
    rt->SetAnchoredPosition(at);
    return rt;
}

Image* Picture(RectTransform* rt, const char* sprite, Color colour) {
    auto* img = rt->gameObject().AddComponent<Image>();
    img->sprite = sprite;
    img->color = colour;
    return img;
}

Text* Caption(Scene& s, const std::string& name, Transform* parent, const std::string& text, float px,
              Vector2 size, Vector2 at = {}, Color colour = kLabel) {
    RectTransform* rt = CreateUIObject(s, name, parent, at, size);
    auto* t = rt->gameObject().AddComponent<Text>();
    t->text = text;
    t->fontSize = px;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = colour;
    // Captions lie over buttons and sticks; if they took touches, they would block the control
    // beneath.
    t->raycastTarget = false;
    return t;
}

// An empty label creates no text object, which suits a button that gets an icon or a separately
// held caption.
Button* PushButton(Scene& s, const std::string& name, Transform* parent, Vector2 anchor, Vector2 at,
                   Vector2 size, const std::string& label, float px = 34, Color colour = kButtonColour) {
    RectTransform* rt = Element(s, name, parent, anchor, at, size);
    Picture(rt, "button", colour);
    auto* b = rt->gameObject().AddComponent<Button>();
    if (!label.empty()) Caption(s, name + "Label", &rt->transform(), label, px, size);
    return b;
}

// The ring is 330 wide, so a stick placed 270 from a corner keeps 270 - 165 = 105 units clear of
// both screen edges. The caption's centre, 192 below the ring's, lies 27 units under its rim.
Joystick* Stick(Scene& s, const std::string& name, Transform* parent, Vector2 anchor, Vector2 at,
                const std::string& caption) {
    RectTransform* ring = Element(s, name, parent, anchor, at, {330, 330});
    Picture(ring, "joystick_ring", {1, 1, 1, 0.8f});
    RectTransform* knob = CreateUIObject(s, name + "Knob", &ring->transform(), {}, {136, 136});
    Picture(knob, "joystick_knob", {1, 1, 1, 0.95f});
    auto* j = ring->gameObject().AddComponent<Joystick>();
    j->background = ring;
    j->handle = knob;
    j->deadZone = 0.08f;
    if (!caption.empty()) Caption(s, name + "Caption", &ring->transform(), caption, 26, {330, 40}, {0, -192});
    return j;
}

// A slider that springs back to its middle (values -1..1); `vertical` runs bottom to top.
SpringBackSlider* Lever(Scene& s, const std::string& name, Transform* parent, Vector2 anchor, Vector2 at,
                        Vector2 size, bool vertical, const std::string& caption) {
    RectTransform* track = Element(s, name, parent, anchor, at, size);
    Picture(track, "panel", {0.1f, 0.12f, 0.16f, 0.75f});
    RectTransform* area = CreateUIObject(s, name + "Fill", &track->transform(), {}, {0, 0});
    area->SetAnchors({0, 0}, {1, 1});
    area->SetSizeDelta({0, 0});
    // Zero alpha: the slider gets a fill rect to work with, but no bar is seen, just the track and
    // the handle.
    Picture(area, "panel", {0.98f, 0.74f, 0.15f, 0.0f})->raycastTarget = false;
    RectTransform* handle = CreateUIObject(s, name + "Handle", &track->transform(), {}, {130, 130});
    Picture(handle, "circle", kAccent)->raycastTarget = false;
    auto* slider = track->gameObject().AddComponent<Slider>();
    slider->direction = vertical ? SliderDirection::BottomToTop : SliderDirection::LeftToRight;
    slider->minValue = -1;
    slider->maxValue = 1;
    slider->fillRect = area;
    slider->handleRect = handle;
    // Comes after the range and the rects are set, so the value is taken within -1..1 and the
    // handle starts in the middle, at the same value the spring returns to.
    slider->SetValue(0);
    auto* spring = track->gameObject().AddComponent<SpringBackSlider>();
    spring->slider = slider;
    spring->restValue = 0;
    // Puts the caption above the track: a vertical lever 420 high has it at 210 + 30 = 240 from
    // the centre, the steering track 130 high at 65 + 26 = 91.
    const Vector2 captionAt = vertical ? Vector2{0, size.y / 2 + 30} : Vector2{0, size.y / 2 + 26};
    Caption(s, name + "Caption", &track->transform(), caption, 26, {320, 40}, captionAt);
    return spring;
}

// Stretched over its parent and without an image of its own, so touches between the controls pass
// through it to the look pad behind.
GameObject* Panel(Scene& s, const char* name, Transform* parent) {
    RectTransform* rt = CreateUIObject(s, name, parent, {}, {0, 0});
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    return &rt->gameObject();
}

// The two sticks mirror each other, 270 units in from the bottom left and bottom right corners.
GameObject* BuildControl1(Scene& s, Transform* root) {
    GameObject* p = Panel(s, "Control1", root);
    auto* c = p->AddComponent<TwoJoysticksPanel>();
    c->driveJoystick = Stick(s, "DriveJoystick1", &p->transform(), {0, 0}, {270, 270}, "DRIVE");
    c->bucketJoystick = Stick(s, "BucketJoystick1", &p->transform(), {1, 0}, {-270, 270}, "ARM  /  BUCKET");
    return p;
}

GameObject* BuildControl2(Scene& s, Transform* root) {
    GameObject* p = Panel(s, "Control2", root);
    auto* c = p->AddComponent<JoystickButtonsPanel>();
    c->driveJoystick = Stick(s, "DriveJoystick2", &p->transform(), {0, 0}, {270, 270}, "DRIVE");
    Transform* t = &p->transform();
    // The four buttons form a grid with raising and curling on top. Columns 250 apart with buttons
    // 230 wide leave 20 units between them; rows 220 apart with a height of 150 leave 70.
    c->armUp = PushButton(s, "ArmUpButton", t, {1, 0}, {-440, 420}, {230, 150}, "ARM UP", 32);
    c->armDown = PushButton(s, "ArmDownButton", t, {1, 0}, {-440, 200}, {230, 150}, "ARM DOWN", 30);
    c->bucketCurl = PushButton(s, "BucketCurlButton", t, {1, 0}, {-190, 420}, {230, 150}, "CURL", 32);
    c->bucketTip = PushButton(s, "BucketTipButton", t, {1, 0}, {-190, 200}, {230, 150}, "TIP", 32);
    return p;
}

GameObject* BuildControl3(Scene& s, Transform* root) {
    GameObject* p = Panel(s, "Control3", root);
    auto* c = p->AddComponent<PedalsPanel>();
    Transform* t = &p->transform();
    // The steering track reaches up to 150 + 65 = 215, and the two levers above it begin at 520 -
    // 210 = 310, which leaves space for the steering caption in between.
    c->steering = Lever(s, "SteeringSlider", t, {0, 0}, {360, 150}, {560, 130}, false, "STEER");
    c->armLever = Lever(s, "ArmSlider", t, {0, 0}, {140, 520}, {130, 420}, true, "ARM");
    c->bucketLever = Lever(s, "BucketSlider", t, {0, 0}, {320, 520}, {130, 420}, true, "BUCKET");
    // The pedals differ in height but share a bottom edge 75 units up: 200 - 125, 190 - 115 and
    // 230 - 155. Changing a height means moving the centre by half as much.
    c->reversePedal = PushButton(s, "ReversePedal", t, {1, 0}, {-560, 200}, {170, 250}, "R", 44);
    c->brakePedal = PushButton(s, "BrakePedal", t, {1, 0}, {-370, 190}, {170, 230}, "BRAKE", 30);
    c->gasPedal =
        PushButton(s, "GasPedal", t, {1, 0}, {-160, 230}, {190, 310}, "GO", 44, {0.18f, 0.42f, 0.22f, 0.9f});
    return p;
}

GameObject* BuildControl4(Scene& s, Transform* root) {
    GameObject* p = Panel(s, "Control4", root);
    auto* c = p->AddComponent<OneThumbPanel>();
    Transform* t = &p->transform();
    c->joystick = Stick(s, "OneThumbJoystick", t, {1, 0}, {-290, 290}, "");
    // Created without a label because the caption is made separately below, giving the panel's
    // script a pointer to the text.
    c->modeButton = PushButton(s, "OneThumbModeButton", t, {1, 0}, {-640, 210}, {250, 150}, "");
    c->modeLabel = Caption(s, "OneThumbModeLabel", &c->modeButton->transform(), "DRIVE", 30, {250, 150});
    Caption(s, "OneThumbModeHint", &c->modeButton->transform(), "tap to switch", 24, {250, 36}, {0, 100},
            {0.85f, 0.87f, 0.9f, 0.9f});
    return p;
}

void BuildSchemeMenu(Scene& s, Transform* root) {
    Button* open = PushButton(s, "DriveSettingsButton", root, {0, 1}, {250, -100}, {130, 130}, "");
    RectTransform* gear = CreateUIObject(s, "DriveSettingsIcon", &open->transform(), {}, {86, 86});
    Picture(gear, "gear", kLabel)->raycastTarget = false;
    // Covers 320 to 840 across, so it opens just to the right of the gear button, which ends at
    // 250 + 65 = 315.
    RectTransform* chooser = Element(s, "DriveSchemeChooser", root, {0, 1}, {580, -400}, {520, 640});
    Picture(chooser, "panel", {0.08f, 0.1f, 0.14f, 0.94f});
    Caption(s, "DriveSchemeTitle", &chooser->transform(), "<b>Controls</b>", 36, {460, 60}, {0, 270});
    auto* menu = root->gameObject().AddComponent<DriveSchemeMenu>();
    menu->openButton = open;
    menu->chooser = &chooser->gameObject();
    // In the same order as the panels in the manager's list, Control1 to Control4; a change to one
    // order has to be made in the other too.
    const char* names[4] = {"Two joysticks", "Joystick + buttons", "Pedals + sliders", "One thumb"};
    // Rows are centred at 125, 0, -125 and -250. The last one ends at -305, inside the chooser's
    // lower edge at -320, so a fifth row would need a taller chooser.
    for (int i = 0; i < 4; ++i) {
        Button* b = PushButton(s, "Scheme" + std::to_string(i + 1) + "Button", &chooser->transform(),
                               {0.5f, 0.5f}, {0, 125 - i * 125.0f}, {440, 110}, names[i], 32);
        menu->schemeButtons.push_back(b);
    }
}

}  // namespace

DriveControls BuildDriveControls(Scene& s, CarCameraScript* carCamera) {
    DriveControls out;
    GameObject* canvas = s.CreateObject("DriveCanvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>()->sortingOrder = 5;

    // Seated: the look pad under everything, then the panels and the top-left buttons.
    GameObject* drive = Panel(s, "DriveControls", &canvas->transform());
    out.driveRoot = drive;
    RectTransform* pad = CreateUIObject(s, "VehicleLookPad", &drive->transform(), {}, {0, 0});
    pad->SetAnchors({0, 0}, {1, 1});
    pad->SetSizeDelta({0, 0});
    // Invisible, but needed: touches are found through graphics, so without an image the pad would
    // receive none.
    Picture(pad, "", {0, 0, 0, 0});
    pad->gameObject().AddComponent<TouchInputHandler>();
    auto* look = pad->gameObject().AddComponent<VehicleLookPad>();
    look->carCamera = carCamera;

    auto* manager = drive->AddComponent<DriveControllersManager>();
    // A braced list is evaluated from left to right, so the panels are created, and stand as
    // siblings, in the order 1 to 4.
    manager->controllers = {BuildControl1(s, &drive->transform()), BuildControl2(s, &drive->transform()),
                            BuildControl3(s, &drive->transform()), BuildControl4(s, &drive->transform())};
    // Starts at 1 so that the first scheme stays on; with several panels active their controls
    // would overlap.
    for (size_t i = 1; i < manager->controllers.size(); ++i)
        manager->controllers[i]->SetActive(false);
    out.schemes = manager;
    out.leaveButton =
        PushButton(s, "LeaveLoaderButton", &drive->transform(), {0, 1}, {100, -100}, {130, 130}, "EXIT", 30);
    // Built after the panels, so that the chooser is drawn over their controls and gets the taps
    // first.
    BuildSchemeMenu(s, &drive->transform());

    // On foot: walk, aim, get back in.
    GameObject* foot = Panel(s, "FootControls", &canvas->transform());
    out.footRoot = foot;
    RectTransform* cross = CreateUIObject(s, "Crosshair", &foot->transform(), {}, {72, 72});
    // Sits in the middle of the screen and lets touches through to whatever is behind it.
    Picture(cross, "crosshair", {1, 1, 1, 0.85f})->raycastTarget = false;
    out.footJoystick = Stick(s, "FootJoystick", &foot->transform(), {0, 0}, {270, 270}, "WALK");
    out.enterButton = PushButton(s, "EnterLoaderButton", &foot->transform(), {1, 0.5f}, {-220, -60},
                                 {260, 150}, "GET IN", 38, {0.85f, 0.6f, 0.1f, 0.95f});
    // The initial state is seated; a caller that starts the player on foot has to switch both
    // roots.
    foot->SetActive(false);
    return out;
}

}  // namespace loam::content
