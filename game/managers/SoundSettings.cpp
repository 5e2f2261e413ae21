/*
 * Carries the sound switch and the volume between the preference store and the mixer; loading or
 * saving changes nothing that is heard until Apply is called.
 */
#include "game/managers/SoundSettings.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/storage/Preferences.h"

namespace loam::game {

SoundSettings SoundSettings::Load() {
    SoundSettings s;
    s.soundOn = Preferences::GetInt(kSoundOnKey, 1) != 0;
    s.volumePercent = std::clamp(Preferences::GetInt(kVolumeKey, 100), 0, 100);
    return s;
}

void SoundSettings::Save() const {
    Preferences::SetInt(kSoundOnKey, soundOn ? 1 : 0);
    Preferences::SetInt(kVolumeKey, std::clamp(volumePercent, 0, 100));
}

float SoundSettings::MasterVolume() const {
    // Switching off leaves volumePercent alone: 40 gives 0 while off and 0.4 once on again.
    return soundOn ? static_cast<float>(std::clamp(volumePercent, 0, 100)) / 100.0f : 0.0f;
}

void SoundSettings::Apply() const {
    if (AudioSystem* audio = AudioSystem::Current()) audio->mixer().SetMasterVolume(MasterVolume());
}

}  // namespace loam::game
