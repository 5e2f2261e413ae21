/*
 * Builds the settings canvas from the outside in: the gear button, the screen-wide dimmer, the box
 * on it, and the columns inside the box. Row and VolumeSlider make the controls, and each one is
 * stored in a field of the single SettingsPanelScript, which receives its references here. Both
 * the terrain and the scheme chooser may be null; the parts that depend on them are then left
 * unconnected or report themselves unavailable. A separate object for storage notices is made last
 * and does not hang under the canvas.
 */
#include "content/SettingsPanelBuilder.h"

#include <string>

#include "content/SceneKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/loader/DriveSchemeMenu.h"
#include "game/ui/SettingsPanelScript.h"
#include "game/ui/StorageNoticesScript.h"

namespace loam::content {
namespace {

using namespace loam::game;

constexpr Color kBox{0.08f, 0.1f, 0.14f, 1};
constexpr Color kButton{0.2f, 0.23f, 0.3f, 0.95f};
constexpr Color kDanger{0.62f, 0.16f, 0.12f, 0.95f};
constexpr Color kGo{0.18f, 0.42f, 0.22f, 0.95f};
constexpr Color kLabel{0.95f, 0.96f, 0.98f, 1};
constexpr Vector2 kControl{640, 120};  // every row of the panel

struct Labelled {
    Button* button;
    Text* label;
};

// Makes a button with a centred label and returns both, since the script may need to change the
// text later. The label is 40 units narrower and 16 lower than the button, so a standard 640 by
// 120 row has 600 by 104 for its text.
Labelled Row(Scene& s, const std::string& name, Transform* parent, Vector2 at, const std::string& text,
             Color colour = kButton, float px = 38, Vector2 size = kControl) {
    RectTransform* rt = AddPanel(s, name.c_str(), parent, at, size, "button", colour);
    auto* b = rt->gameObject().AddComponent<Button>();
    Text* label = AddLabel(s, (name + "Label").c_str(), &rt->transform(), {}, {size.x - 40, size.y - 16},
                           text, px, TextAnchor::MiddleCenter, kLabel);
    // Otherwise the label, lying over the button, would be the target of the pointer in its place.
    label->raycastTarget = false;
    return {b, label};
}

// The slider component sits on the invisible outer area, which alone takes pointers. Track, fill
// and handle are pictures that let them through, so a drag that starts on the handle or beside the
// thin track reaches the same slider.
Slider* VolumeSlider(Scene& s, Transform* parent, Vector2 at) {
    // A 120-high touch area around a thin track.
    RectTransform* area = AddPanel(s, "VolumeSlider", parent, at, kControl, "", {0, 0, 0, 0});
    RectTransform* track = AddPanel(s, "VolumeTrack", &area->transform(), {}, {kControl.x - 60, 18}, "panel",
                                    {0.28f, 0.3f, 0.36f, 1});
    track->GetComponent<Image>()->raycastTarget = false;
    RectTransform* fill =
        AddPanel(s, "VolumeFill", &track->transform(), {}, {0, 0}, "panel", {0.96f, 0.74f, 0.2f, 1});
    // The anchors span the whole track and the size delta is zero, so the fill starts exactly as
    // large as the track.
    fill->SetAnchors({0, 0}, {1, 1});
    fill->SetSizeDelta({0, 0});
    fill->GetComponent<Image>()->raycastTarget = false;
    RectTransform* handle =
        AddPanel(s, "VolumeHandle", &area->transform(), {}, {72, 72}, "circle", Color::white());
    handle->GetComponent<Image>()->raycastTarget = false;
    auto* slider = area->gameObject().AddComponent<Slider>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    return slider;
}

}  // namespace

void BuildSettingsPanel(Scene& s, terrain::VoxelTerrain* terrain, DriveSchemeMenu* schemes) {
    GameObject* canvasObject = s.CreateObject("SettingsCanvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>()->sortingOrder = 20;  // over the drive controls and the status
    Transform* root = &canvasObject->transform();

    // The gear, at the top right beside the status labels.
    RectTransform* gear = AddPanel(s, "SettingsButton", root, {-676, -100}, {130, 130}, "button", kButton);
    // Moving the anchors to the top right corner changes what the position is measured from, so
    // the position is set again after them: 676 units left of that corner and 100 below it.
    gear->SetAnchors({1, 1}, {1, 1});
    gear->SetAnchoredPosition({-676, -100});
    auto* open = gear->gameObject().AddComponent<Button>();
    AddPanel(s, "SettingsIcon", &gear->transform(), {}, {86, 86}, "gear", kLabel)
        ->GetComponent<Image>()
        ->raycastTarget = false;

    // The panel: a dimmer over the whole screen (it takes the touches) and the box in the middle.
    RectTransform* panel = AddPanel(s, "SettingsPanel", root, {}, {0, 0}, "panel", {0, 0, 0, 0.55f});
    // Zero size here means no difference from the parent, so the dimmer follows the canvas at any
    // screen size.
    panel->SetAnchors({0, 0}, {1, 1});
    panel->SetSizeDelta({0, 0});
    RectTransform* box = AddPanel(s, "SettingsBox", &panel->transform(), {}, {780, 840}, "panel", kBox);
    AddLabel(s, "SettingsTitle", &box->transform(), {0, 355}, {700, 80}, "<b>Paused</b>", 52,
             TextAnchor::MiddleCenter, kLabel);

    // The script lives on the canvas object, outside the panel it is given, so switching the panel
    // off leaves the script active.
    auto* script = root->gameObject().AddComponent<SettingsPanelScript>();
    script->terrain = terrain;
    script->openButton = open;
    script->panel = &panel->gameObject();
    script->box = box;

    // Left column (the only one unless a question or the backups show): the settings.
    RectTransform* column = CreateUIObject(s, "SettingsColumn", &box->transform(), {}, {780, 840});
    script->column = column;
    script->columnWidth = 780;
    Transform* b = &column->transform();
    // The box is 840 high, so y runs from 420 at its top to -420. The lower three buttons are 130
    // apart and 120 high, which leaves gaps of 10; the last, at -315, ends at -375, still inside
    // the box.
    const float left = 0;
    Labelled sound = Row(s, "SoundButton", b, {left, 235}, "Sound: on");
    script->soundButton = sound.button;
    script->soundLabel = sound.label;
    script->volumeLabel = AddLabel(s, "VolumeLabel", b, {left, 145}, {kControl.x, 50}, "Volume", 34,
                                   TextAnchor::MiddleCenter, kLabel);
    script->volumeSlider = VolumeSlider(s, b, {left, 78});
    Labelled drive = Row(s, "DriveControlsButton", b, {left, -55}, "Drive controls");
    script->driveControlsButton = drive.button;
    if (schemes) {
        drive.button->onClick.Subscribe([schemes] { schemes->SetOpen(true); }, schemes);
        // A function rather than a stored flag: the answer follows the chooser's state at the
        // moment of asking.
        script->driveControlsAvailable = [schemes] { return schemes->gameObject().activeInHierarchy(); };
    } else {
        // Without a chooser the function is still set, so it can be called in both cases.
        script->driveControlsAvailable = [] { return false; };
    }
    script->newGameButton = Row(s, "NewGameButton", b, {left, -185}, "Start a new game", kDanger).button;
    script->closeButton = Row(s, "ResumeButton", b, {left, -315}, "Resume", kGo).button;

    // Right column: the confirmation of a new game, or the backups to restore.
    const float right = 390;
    // Two columns of 780 side by side have their centres 390 to either side of the middle, which
    // is where this offset comes from. The settings column is built at 0, its place while the box
    // is one column wide.
    RectTransform* confirm = CreateUIObject(s, "NewGameConfirm", &box->transform(), {right, 0}, {700, 760});
    AddLabel(s, "NewGameQuestion", &confirm->transform(), {0, 200}, {680, 240},
             "<b>Start a new game?</b>\nYour money, bag, chest, orders\nand the dug ground will be deleted.",
             34, TextAnchor::MiddleCenter, kLabel);
    script->confirmYesButton =
        Row(s, "NewGameYesButton", &confirm->transform(), {0, -60}, "Yes, start anew", kDanger).button;
    script->confirmNoButton = Row(s, "NewGameNoButton", &confirm->transform(), {0, -200}, "Cancel").button;
    script->confirmBox = &confirm->gameObject();

    RectTransform* restore = CreateUIObject(s, "RestoreBox", &box->transform(), {right, 0}, {700, 760});
    AddLabel(s, "RestoreTitle", &restore->transform(), {0, 270}, {680, 110},
             "A save could not be read.\nChoose a moment to go back to:", 32, TextAnchor::MiddleCenter,
             {1.0f, 0.8f, 0.45f, 1});
    // Rows stand at y 110, -50 and -210; at 140 high they leave gaps of 20. Button and label are
    // added together, so index 0 in both lists belongs to "Restore1Button". The labels start
    // empty.
    for (int i = 0; i < 3; ++i) {
        Labelled r = Row(s, "Restore" + std::to_string(i + 1) + "Button", &restore->transform(),
                         {0, 110 - i * 160.0f}, "", kButton, 30, {kControl.x, 140});
        script->restoreButtons.push_back(r.button);
        script->restoreLabels.push_back(r.label);
    }
    script->restoreBox = &restore->gameObject();
    // Hidden from the start, as its buttons have no text yet.
    restore->gameObject().SetActive(false);

    // Messages about saving and the ground, through the general banner.
    auto* notices = s.CreateObject("StorageNotices")->AddComponent<StorageNoticesScript>();
    // Watch takes a reference, so a null terrain has to be ruled out first; the notices object
    // exists either way.
    if (terrain) notices->Watch(*terrain);
}

}  // namespace loam::content
