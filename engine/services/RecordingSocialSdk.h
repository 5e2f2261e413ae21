#pragma once
// Stand-in of the social-network SDK: it talks to no network and records what the game asked of
// it, so that tests and diagnostics can check it. Initialisation completes at once (the callback
// runs inside Init) with the outcome set by SetInitSucceeds (success by default).
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/services/SocialSdk.h"

namespace loam {

class RecordingSocialSdk : public SocialSdk {
public:
    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitComplete) override;
    // Counted only once initialised; an activation before that is refused (a real SDK drops it).
    void ActivateApp() override;

    // The outcome of the next Init calls.
    void SetInitSucceeds(bool succeeds) { initSucceeds_ = succeeds; }

    int initCalls() const { return initCalls_; }
    int activations() const { return static_cast<int>(activationTimesMicros_.size()); }
    int refusedActivations() const { return refusedActivations_; }
    // Unscaled game time of each counted activation, in microseconds.
    const std::vector<int64_t>& activationTimesMicros() const { return activationTimesMicros_; }

private:
    bool initialized_ = false;
    bool initSucceeds_ = true;
    int initCalls_ = 0;
    int refusedActivations_ = 0;
    std::vector<int64_t> activationTimesMicros_;
};

}  // namespace loam
