/*
 * Presents the engine's integer microsecond counters as seconds and puts them back to their
 * starting values.
 */
#include "engine/core/Time.h"

#include <cmath>

namespace loam {

// Rounds to the nearest microsecond: 1.0 / 60 becomes 16,667.
int64_t Time::ToMicros(double seconds) {
    return static_cast<int64_t>(std::llround(seconds * kMicrosPerSecond));
}

float Time::deltaTime() {
    return static_cast<float>(inFixedStep_ ? fixedStepMicros_ : deltaMicros_) / kMicrosPerSecond;
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(unscaledDeltaMicros_) / kMicrosPerSecond;
}
float Time::smoothDeltaTime() {
    return smoothDelta_;
}
double Time::time() {
    return static_cast<double>(timeMicros()) / kMicrosPerSecond;
}
double Time::unscaledTime() {
    return static_cast<double>(unscaledTimeMicros_) / kMicrosPerSecond;
}
double Time::fixedTime() {
    return static_cast<double>(fixedTimeMicros_) / kMicrosPerSecond;
}
double Time::timeSinceLevelLoad() {
    // Reads the frame clock directly, so unlike time() it does not switch to the fixed-step clock
    // inside a fixed step.
    return static_cast<double>(timeMicros_ - levelLoadMicros_) / kMicrosPerSecond;
}

// Settings go back too: a changed time scale returns to 1 and a changed fixed step to 20,000 µs.
void Time::Reset() {
    timeMicros_ = unscaledTimeMicros_ = fixedTimeMicros_ = levelLoadMicros_ = 0;
    deltaMicros_ = unscaledDeltaMicros_ = accumulatorMicros_ = 0;
    fixedStepMicros_ = 20'000;
    maxDeltaMicros_ = 333'333;
    smoothDelta_ = 0;
    timeScale_ = 1;
    frameCount_ = 0;
    inFixedStep_ = false;
}

}  // namespace loam
