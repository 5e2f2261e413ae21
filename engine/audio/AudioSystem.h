#pragma once
// The sound side of the running engine: one Mixer and, unless told otherwise, the SDL audio
// device that plays it. While the application is out of focus the mix is silent and every voice
// waits where it is. A device that cannot open is logged once and the game runs silent.
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Event.h"
#include "engine/core/Subsystem.h"

namespace loam {

class AudioSystem : public Subsystem {
public:
    // openDevice false: nothing pulls the mix but the caller (tests mix by hand).
    explicit AudioSystem(bool openDevice = true);
    ~AudioSystem() override;

    // The running engine's audio system, or nothing.
    static AudioSystem* Current();
    Mixer& mixer() { return mixer_; }
    bool hasDevice() const { return device_ != nullptr; }
    void Shutdown() override;

private:
    Mixer mixer_;
    std::unique_ptr<AudioDevice> device_;
    SubscriptionId focusSubscription_ = 0;
};

}  // namespace loam
