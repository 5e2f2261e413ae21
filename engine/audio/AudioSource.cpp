/*
 * Controls mixer voices by their ids. `voice_` is the one started by Play, with 0 for none, and
 * `oneShots_` holds the overlapping ones so that OnDisable can stop them too. The mixer is looked
 * up on each call, never stored.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"

namespace loam {

Mixer* AudioSource::mixer() const {
    AudioSystem* a = AudioSystem::Current();
    return a ? &a->mixer() : nullptr;
}

void AudioSource::OnCreate() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    Mixer* m = mixer();
    if (!m) return;
    if (voice_) m->Stop(voice_);
    // Without a clip, Play still silences the previous sound and leaves no voice.
    voice_ = clip ? m->Play(clip, volume, loop) : 0;
}

void AudioSource::Stop() {
    Mixer* m = mixer();
    if (!m) return;
    if (voice_) m->Stop(voice_);
    voice_ = 0;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    Mixer* m = mixer();
    if (!m || !oneShot) return;
    // Forget the one-shots that have ended, so the list stays short.
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                   [&](Mixer::VoiceId v) { return !m->IsPlaying(v); }),
                    oneShots_.end());
    // A 0 means that the mixer refused the sound, so there is nothing to remember. The volume is
    // fixed here: Refresh changes only `voice_`.
    if (Mixer::VoiceId v = m->Play(std::move(oneShot), volume * volumeScale, false)) oneShots_.push_back(v);
}

bool AudioSource::isPlaying() const {
    Mixer* m = mixer();
    return m && voice_ && m->IsPlaying(voice_);
}

void AudioSource::Refresh() {
    Mixer* m = mixer();
    if (!m || !voice_) return;
    m->SetVolume(voice_, volume);
    m->SetLoop(voice_, loop);
}

// A source that is switched off or destroyed falls silent, one-shots included.
void AudioSource::OnDisable() {
    Mixer* m = mixer();
    if (!m) return;
    Stop();
    for (Mixer::VoiceId v : oneShots_)
        m->Stop(v);
    oneShots_.clear();
}

// Harmless after an earlier OnDisable, which has already cleared the ids.
void AudioSource::OnDestroy() {
    OnDisable();
}

}  // namespace loam
