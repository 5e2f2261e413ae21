/*
 * Keeps a list of playing voices and adds them together on demand. Game code changes the list
 * while the audio thread may be inside Mix, so each public method takes `mutex_` before touching
 * shared state. Ids, not pointers, leave the class, and an id whose voice has ended is simply not
 * found.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>

namespace loam {

// Call with `mutex_` held, and do not keep the pointer after releasing it: adding or erasing
// voices moves them.
Mixer::Voice* Mixer::Find(VoiceId id) {
    for (Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const {
    for (const Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

Mixer::VoiceId Mixer::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip || clip->frames() == 0) return 0;
    std::lock_guard lock(mutex_);
    if (static_cast<int>(voices_.size()) >= kMaxVoices) return 0;
    VoiceId id = nextId_++;
    // 0 means "no voice", so the counter skips it when it wraps round.
    if (nextId_ == 0) nextId_ = 1;
    voices_.push_back({id, std::move(clip), 0, std::max(0.0f, volume), loop});
    return id;
}

void Mixer::Stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    voices_.erase(
        std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; }),
        voices_.end());
}

void Mixer::StopAll() {
    std::lock_guard lock(mutex_);
    voices_.clear();
}

void Mixer::SetVolume(VoiceId voice, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) v->volume = std::max(0.0f, volume);
}

void Mixer::SetLoop(VoiceId voice, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) v->loop = loop;
}

bool Mixer::IsPlaying(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    return voice != 0 && Find(voice) != nullptr;
}

int Mixer::playingCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

float Mixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return master_;
}

void Mixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::SetPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

// Clears the buffer before anything else, so that a paused or empty mixer gives silence. Pausing
// returns before any `frame` advances.
void Mixer::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<size_t>(frames) * AudioClip::kChannels, 0.0f);
    std::lock_guard lock(mutex_);
    if (paused_) return;
    for (Voice& v : voices_) {
        const std::vector<float>& s = v.clip->samples();
        size_t clipFrames = s.size() / AudioClip::kChannels;
        float gain = v.volume * master_;
        int written = 0;
        // Copies in runs up to the end of the clip or the buffer. A looping clip of 300 frames
        // fills 1024 as 300 + 300 + 300 + 124 and resumes at frame 124.
        while (written < frames && v.frame < clipFrames) {
            size_t n = std::min<size_t>(frames - written, clipFrames - v.frame);
            const float* src = &s[v.frame * AudioClip::kChannels];
            float* dst = out + static_cast<size_t>(written) * AudioClip::kChannels;
            for (size_t i = 0; i < n * AudioClip::kChannels; ++i)
                dst[i] += src[i] * gain;
            written += static_cast<int>(n);
            v.frame += n;
            if (v.frame >= clipFrames && v.loop) v.frame = 0;
        }
    }
    // Looping voices were rewound to 0 above, so only finished ones are at the end and go.
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) {
                                     return v.frame >= v.clip->samples().size() / AudioClip::kChannels;
                                 }),
                  voices_.end());
    // Clamped after the sum, not per voice: two samples of 0.8 give 1.6, which becomes 1.
    for (size_t i = 0; i < static_cast<size_t>(frames) * AudioClip::kChannels; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace loam
