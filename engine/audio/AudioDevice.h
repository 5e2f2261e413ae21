#pragma once
// The sound card: an SDL2 audio device that pulls its output from a Mixer on SDL's audio thread.
// Headless runs set SDL_AUDIODRIVER=dummy: the device opens and consumes the mix silently.
#include <memory>
#include <string>

#include "engine/audio/Mixer.h"

namespace loam {

class AudioDevice {
public:
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the default output and starts playing `mixer` (which must outlive the device);
    // nothing, with `error` set, when no device opens.
    static std::unique_ptr<AudioDevice> Open(Mixer& mixer, std::string* error = nullptr);
    // The SDL driver in use ("pulseaudio", "alsa", "dummy", ...).
    std::string driverName() const;

private:
    AudioDevice() = default;
    uint32_t device_ = 0;
};

}  // namespace loam
