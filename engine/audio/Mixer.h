#pragma once
// Mixes the playing voices into stereo float output. Any number of voices may play the same clip
// at once (one-shots overlap); the sum is clamped to [-1, 1]. Play/Stop/SetVolume are called
// from the main thread, Mix from the audio device's thread; a mutex keeps them apart.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace loam {

class Mixer {
public:
    using VoiceId = uint32_t;  // 0 is no voice
    static constexpr int kMaxVoices = 64;

    // Starts the clip from its beginning; returns 0 (and plays nothing) for an empty clip or
    // when kMaxVoices already play.
    VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume = 1.0f, bool loop = false);
    void Stop(VoiceId voice);
    void StopAll();
    void SetVolume(VoiceId voice, float volume);
    void SetLoop(VoiceId voice, bool loop);
    bool IsPlaying(VoiceId voice) const;
    int playingCount() const;
    // Scales the whole mix (0..1); SetPaused(true) makes the output silent and holds every voice
    // where it is (the game lost focus).
    void SetMasterVolume(float volume);
    float masterVolume() const;
    void SetPaused(bool paused);

    // Writes `frames` stereo frames (2 × frames floats) into `out`: the playing voices' sum,
    // clamped. Voices that reach their clip's end stop; looping ones wrap.
    void Mix(float* out, int frames);

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        size_t frame = 0;
        float volume = 1;
        bool loop = false;
    };
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    float master_ = 1;
    bool paused_ = false;
};

}  // namespace loam
