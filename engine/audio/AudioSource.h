#pragma once
// Plays sounds from an object. Play() starts `clip` (a source plays one clip at a time: a new
// Play restarts it); PlayOneShot plays any clip on top of whatever is playing, and one-shots
// overlap each other. Sound needs the engine's AudioSystem; without one, nothing plays. Sounds
// are not placed in space: every source is heard at its volume.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

namespace loam {

class AudioSource : public Component {
    LOAM_COMPONENT(AudioSource)
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;  // 0..1
    bool loop = false;
    bool playOnAwake = false;

    void Play();
    void Stop();
    // `volumeScale` multiplies `volume`.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
    // Whether the clip started by Play is still playing (one-shots do not count).
    bool isPlaying() const;
    // Applies `volume` and `loop` to the sound already playing.
    void Refresh();

    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Mixer* mixer() const;
    Mixer::VoiceId voice_ = 0;
    std::vector<Mixer::VoiceId> oneShots_;
};

}  // namespace loam
