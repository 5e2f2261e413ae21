/*
 * Connects a Mixer to SDL: Open starts the audio subsystem and a device, whose thread then calls
 * Callback whenever it needs more sound.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL2/SDL.h>

namespace loam {

// SDL counts bytes and the mixer counts frames of two floats: 8192 bytes / 8 = 1024 frames.
static void Callback(void* user, Uint8* stream, int bytes) {
    static_cast<Mixer*>(user)->Mix(reinterpret_cast<float*>(stream),
                                   bytes / static_cast<int>(sizeof(float) * AudioClip::kChannels));
}

AudioDevice::~AudioDevice() {
    // The device is closed first, which ends the callbacks into the mixer, and only then is the
    // subsystem released.
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<AudioDevice> AudioDevice::Open(Mixer& mixer, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    // Created only after the subsystem has started, because the destructor always quits it.
    auto d = std::unique_ptr<AudioDevice>(new AudioDevice);
    SDL_AudioSpec want{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioClip::kChannels;
    want.samples = 1024;  // about 23 ms
    want.callback = Callback;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the hardware wants.
    d->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (d->device_ == 0) {
        if (error) *error = std::string("cannot open an audio device: ") + SDL_GetError();
        return nullptr;  // the destructor quits the subsystem
    }
    // SDL opens devices paused; the callbacks begin here.
    SDL_PauseAudioDevice(d->device_, 0);
    return d;
}

std::string AudioDevice::driverName() const {
    const char* n = SDL_GetCurrentAudioDriver();
    return n ? n : "";
}

}  // namespace loam
