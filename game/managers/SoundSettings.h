#pragma once
// The player's sound settings: sound on or off and the volume of the whole mix, kept in the
// preference store under "SoundOn" (1 or 0; 1 when never written) and "SoundVolume" (percent,
// 0..100; 100 when never written), read at start and applied to the running engine's mixer.
namespace loam::game {

struct SoundSettings {
    static constexpr const char* kSoundOnKey = "SoundOn";
    static constexpr const char* kVolumeKey = "SoundVolume";

    bool soundOn = true;
    int volumePercent = 100;  // 0..100

    // The stored settings; a stored volume outside 0..100 is brought into it.
    static SoundSettings Load();
    // Writes both keys.
    void Save() const;
    // The mixer's master volume these settings ask for (0 when the sound is off).
    float MasterVolume() const;
    // Sets the running engine's mix to MasterVolume (nothing without an audio system).
    void Apply() const;
};

}  // namespace loam::game
