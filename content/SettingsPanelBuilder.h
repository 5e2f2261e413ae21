#pragma once
// The main scene's pause/settings panel (game/ui/SettingsPanelScript) and the messages about
// saving (game/ui/StorageNoticesScript). Widget names: "SettingsButton" (the gear), "SettingsPanel",
// "SoundButton", "VolumeSlider", "DriveControlsButton", "NewGameButton", "NewGameConfirm",
// "NewGameYesButton", "NewGameNoButton", "ResumeButton", "RestoreBox", "Restore<N>Button" (N from
// 1, newest first). Every control is at least 120 canvas units (48 dp) across.
#include "engine/core/Scene.h"

namespace loam::terrain {
class VoxelTerrain;
}
namespace loam::game {
class DriveSchemeMenu;
}

namespace loam::content {

// `schemes`: the loader's scheme chooser, opened by the panel's "Drive controls" (may be null).
void BuildSettingsPanel(Scene& scene, terrain::VoxelTerrain* terrain, game::DriveSchemeMenu* schemes);

}  // namespace loam::content
