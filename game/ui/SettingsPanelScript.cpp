/*
 * Runs the settings window: pausing the game while open, sound and volume, starting a new game,
 * and restoring a backup. OnStart loads the sound settings and wires the controls, and Open and
 * Close bracket the pause by saving and giving back the time scale. The confirmation and the
 * restore list share a second column, and Layout must run after either changes so that the box has
 * the matching width. New game and restore both close the window, change the saves and then
 * request a restart.
 */
#include "game/ui/SettingsPanelScript.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/managers/SavedGame.h"

namespace loam::game {
namespace {

// "Dec 24, 14:32", in the device's local time.
std::string WhenText(std::filesystem::file_time_type at) {
    // File times use their own clock, whose epoch may differ from the system clock's, so they are
    // converted before becoming a time_t.
    const auto sys = std::chrono::file_clock::to_sys(at);
    const std::time_t t = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(sys));
    std::tm local{};
    // localtime_r writes into the local buffer instead of the static one that localtime shares
    // between callers.
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%b %d, %H:%M", &local);
    return text;
}

}  // namespace

void SettingsPanelScript::Listen(Button* button, std::function<void()> fn) {
    if (!button) return;
    // The button is kept with its subscription id so that OnDestroy can undo each one.
    clicks_.emplace_back(button, button->onClick.Subscribe(std::move(fn), this));
}

void SettingsPanelScript::OnStart() {
    sound_ = SoundSettings::Load();
    // Applied at scene start, so the saved sound choice holds even if the window is never opened.
    sound_.Apply();
    Listen(openButton.Get(), [this] { open_ ? Close() : Open(); });
    Listen(closeButton.Get(), [this] { Close(); });
    Listen(soundButton.Get(), [this] { ToggleSound(); });
    Listen(driveControlsButton.Get(), [this] { Close(); });
    Listen(newGameButton.Get(), [this] {
        // The restore list gives way to the question; answering no fills it again if there is
        // something to offer.
        if (restoreBox) restoreBox->SetActive(false);
        if (confirmBox) confirmBox->SetActive(true);
        Layout();
    });
    Listen(confirmNoButton.Get(), [this] {
        if (confirmBox) confirmBox->SetActive(false);
        FillRestoreList();
    });
    Listen(confirmYesButton.Get(), [this] { StartNewGame(); });
    for (size_t i = 0; i < restoreButtons.size(); ++i)
        Listen(restoreButtons[i].Get(), [this, i] {
            // The index is captured rather than the time, because moments_ is rebuilt by each
            // FillRestoreList; the test covers a button that has no entry now.
            if (i < moments_.size()) RestoreMoment(moments_[i]);
        });
    if (volumeSlider) {
        volumeSlider->minValue = 0;
        volumeSlider->maxValue = 100;
        volumeSlider->wholeNumbers = true;
        // The range is set first and the handler is attached afterwards, so showing the loaded
        // volume does not count as a change by the player.
        volumeSlider->SetValueWithoutNotify(static_cast<float>(sound_.volumePercent));
        volumeSubscription_ = volumeSlider->onValueChanged.Subscribe(
            [this](float v) { SetVolume(static_cast<int>(std::lround(v))); }, this);
    }
    ShowSound();
    if (panel) panel->SetActive(false);
    if (confirmBox) confirmBox->SetActive(false);
    Layout();
}

void SettingsPanelScript::OnDestroy() {
    // A button may already be gone when this runs, so each reference is tested.
    for (auto& [button, id] : clicks_)
        if (button) button->onClick.Unsubscribe(id);
    clicks_.clear();
    if (volumeSlider) volumeSlider->onValueChanged.Unsubscribe(volumeSubscription_);
    // If the window is destroyed while open, the pause would otherwise outlive it.
    if (open_) Time::SetTimeScale(timeScaleBefore_);
    if (tween_.IsActive()) tween_.Kill(false);
}

void SettingsPanelScript::Open() {
    // A second call would store the paused scale 0 as the one to return to, and Close would then
    // leave the game frozen.
    if (open_) return;
    open_ = true;
    timeScaleBefore_ = Time::timeScale();
    Time::SetTimeScale(0);
    if (confirmBox) confirmBox->SetActive(false);
    if (driveControlsButton)
        driveControlsButton->gameObject().SetActive(!driveControlsAvailable || driveControlsAvailable());
    FillRestoreList();
    if (!panel) return;
    panel->SetActive(true);
    Transform& t = panel->transform();
    // The panel grows from 85 % to full size.
    t.SetLocalScale({0.85f, 0.85f, 1});
    if (tween_.IsActive()) tween_.Kill(false);
    // The game is paused: the panel's own motion runs on unscaled time.
    tween_ =
        Tweens::LocalScale(t, 1.0f, kOpenSeconds).SetEase(Ease::OutQuad).SetUpdate(true).SetLink(&*panel);
}

void SettingsPanelScript::Close() {
    if (!open_) return;
    open_ = false;
    if (tween_.IsActive()) tween_.Kill(true);
    if (panel) panel->SetActive(false);
    Time::SetTimeScale(timeScaleBefore_);
}

void SettingsPanelScript::ToggleSound() {
    sound_.soundOn = !sound_.soundOn;
    sound_.Save();
    sound_.Apply();
    ShowSound();
}

void SettingsPanelScript::SetVolume(int percent) {
    percent = std::clamp(percent, 0, 100);
    // Rounding can report the same percent again during a drag; returning here avoids a needless
    // save.
    if (percent == sound_.volumePercent) return;
    sound_.volumePercent = percent;
    sound_.Save();
    sound_.Apply();
    ShowSound();
}

void SettingsPanelScript::ShowSound() {
    if (soundLabel) soundLabel->text = sound_.soundOn ? "Sound: on" : "Sound: off";
    if (volumeLabel) volumeLabel->text = "Volume " + std::to_string(sound_.volumePercent) + " %";
    // Set without notifying, since a notification would lead back into SetVolume.
    if (volumeSlider) volumeSlider->SetValueWithoutNotify(static_cast<float>(sound_.volumePercent));
}

void SettingsPanelScript::FillRestoreList() {
    moments_.clear();
    // Backups are looked up only when the newest save cannot be read; otherwise the list stays
    // empty and every restore button is hidden.
    const bool offer = SavedGame::NewestSaveUnreadable();
    std::vector<SavedGame::Moment> backups;
    if (offer) backups = SavedGame::Backups();
    if (restoreBox) restoreBox->SetActive(offer && !backups.empty());
    for (size_t i = 0; i < restoreButtons.size(); ++i) {
        const bool used = i < backups.size();
        if (restoreButtons[i]) restoreButtons[i]->gameObject().SetActive(used);
        if (!used) continue;
        // The used buttons are the first ones, so moments_[i] belongs to button i. With 2 backups
        // and 3 buttons, two times are stored and the third button is hidden.
        moments_.push_back(backups[i].writtenAt);
        if (i < restoreLabels.size() && restoreLabels[i])
            restoreLabels[i]->text = "Restore the game as it was at\n" + WhenText(backups[i].writtenAt);
    }
    Layout();
}

void SettingsPanelScript::Layout() {
    const bool right = (confirmBox && confirmBox->activeSelf()) || (restoreBox && restoreBox->activeSelf());
    // With a columnWidth of 400, an open second column makes the box 800 wide and moves the main
    // column to x = -200; without it they are 400 and 0.
    if (box) box->SetSizeDelta({right ? 2 * columnWidth : columnWidth, box->sizeDelta().y});
    if (column) column->SetAnchoredPosition({right ? -columnWidth / 2 : 0, 0});
}

void SettingsPanelScript::StartNewGame() {
    if (confirmBox) confirmBox->SetActive(false);
    // Closing first gives back the time scale, so the pause is over before the restart is
    // requested.
    Close();
    SavedGame::DeleteAll(terrain);
    Application::RequestRestart();
}

void SettingsPanelScript::RestoreMoment(std::filesystem::file_time_type at) {
    Close();
    // A partial restore is only logged; the restart follows either way, so the game loads whatever
    // saves are in place.
    if (!SavedGame::Restore(at)) Log::Warning("Not every save could be restored");
    Application::RequestRestart();
}

}  // namespace loam::game
