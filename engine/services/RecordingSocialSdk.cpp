/*
 * Answers Init and ActivateApp at once, recording calls in counters and activation times.
 */
#include "engine/services/RecordingSocialSdk.h"

#include "engine/core/Time.h"

namespace loam {

void RecordingSocialSdk::Init(std::function<void()> onInitComplete) {
    ++initCalls_;
    // Set before the callback, which may ask IsInitialized().
    if (initSucceeds_) initialized_ = true;
    if (onInitComplete) onInitComplete();
}

void RecordingSocialSdk::ActivateApp() {
    if (!initialized_) {
        ++refusedActivations_;
        return;
    }
    activationTimesMicros_.push_back(Time::unscaledTimeMicros());
}

}  // namespace loam
