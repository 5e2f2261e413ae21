#pragma once
// The pause/settings panel: the gear opens it and pauses the game (time scale 0; its own tween
// runs on unscaled time), closing restores the time scale. In it: sound on/off and the volume
// (SoundSettings, saved at each change), the drive controls (the caller wires that button to the
// scheme chooser), "Start a new game" behind a confirmation (SavedGame::DeleteAll, then the scene
// starts anew) and, when a save was found damaged this run, one button per backup generation
// ("Restore the game as it was at ...": SavedGame::Restore, then the scene starts anew).
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/managers/SoundSettings.h"

namespace loam::terrain {
class VoxelTerrain;
}

namespace loam::game {

class SettingsPanelScript : public Component {
    LOAM_COMPONENT(SettingsPanelScript)
public:
    static constexpr float kOpenSeconds = 0.2f;  // unscaled

    Ref<Button> openButton;           // the gear
    Ref<GameObject> panel;            // shown while open
    Ref<RectTransform> box;           // the panel's box: one column wide, two while the right one shows
    Ref<RectTransform> column;        // the settings column, in the box
    float columnWidth = 780;          // canvas units
    Ref<Button> closeButton;          // "Resume"
    Ref<Button> soundButton;          // toggles the sound
    Ref<Text> soundLabel;             // "Sound: on" / "Sound: off"
    Ref<Slider> volumeSlider;         // 0..100
    Ref<Text> volumeLabel;            // "Volume 80 %"
    Ref<Button> driveControlsButton;  // closes the panel; the caller opens the scheme chooser
    Ref<Button> newGameButton;
    Ref<GameObject> confirmBox;  // "Start a new game?" with the two buttons below
    Ref<Button> confirmYesButton;
    Ref<Button> confirmNoButton;
    Ref<GameObject> restoreBox;               // shown when a save was found damaged this run
    std::vector<Ref<Button>> restoreButtons;  // one per generation, newest first (spare ones hidden)
    std::vector<Ref<Text>> restoreLabels;
    terrain::VoxelTerrain* terrain = nullptr;  // its persisted chunks go with a new game
    // Whether the drive controls can be chosen now (the loader's chooser shows only while seated);
    // the button is hidden otherwise. Empty: always.
    std::function<bool()> driveControlsAvailable;

    bool isOpen() const { return open_; }
    void Open();
    void Close();
    void ToggleSound();
    void SetVolume(int percent);
    // Confirmed: deletes the saved game and asks for the scene to start anew.
    void StartNewGame();
    // Restores every save as it was at `at` (SavedGame::Restore) and asks for the scene to start
    // anew.
    void RestoreMoment(std::filesystem::file_time_type at);
    const SoundSettings& sound() const { return sound_; }

    void OnStart() override;
    void OnDestroy() override;

private:
    void ShowSound();
    void FillRestoreList();
    // Sizes the box to the columns shown: the settings, and the confirmation or the backups.
    void Layout();
    void Listen(Button* button, std::function<void()> fn);

    SoundSettings sound_;
    bool open_ = false;
    float timeScaleBefore_ = 1;
    Tween tween_;
    std::vector<std::filesystem::file_time_type> moments_;
    std::vector<std::pair<Ref<Button>, SubscriptionId>> clicks_;
    SubscriptionId volumeSubscription_ = 0;
};

}  // namespace loam::game
