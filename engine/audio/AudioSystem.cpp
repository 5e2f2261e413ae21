/*
 * Owns the mixer and its optional device, and ties pausing to the application's focus.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace loam {

AudioSystem::AudioSystem(bool openDevice) {
    if (openDevice) {
        std::string error;
        device_ = AudioDevice::Open(mixer_, &error);
        if (!device_) Log::Warning("Sound is off: {0}", error);
    }
    focusSubscription_ =
        Application::focusChanged().Subscribe([this](bool focused) { mixer_.SetPaused(!focused); });
    // The event reports only later changes, so the current state is applied once by hand.
    mixer_.SetPaused(!Application::isFocused());
}

AudioSystem::~AudioSystem() {
    Shutdown();
}

AudioSystem* AudioSystem::Current() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetSubsystem<AudioSystem>() : nullptr;
}

// Can run twice, as the destructor calls it again. Unsubscribing matters because the handler holds
// `this`.
void AudioSystem::Shutdown() {
    if (focusSubscription_) Application::focusChanged().Unsubscribe(focusSubscription_);
    focusSubscription_ = 0;
    device_.reset();  // stops the audio thread before the mixer goes
    mixer_.StopAll();
}

}  // namespace loam
