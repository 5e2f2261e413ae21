#pragma once
// Game clocks. Long-running clocks are kept in integer microseconds so that they never drift;
// the float accessors are views of them. The engine's frame loop is the only writer.
#include <cstdint>

namespace loam {

class Time {
public:
    static constexpr int64_t kMicrosPerSecond = 1'000'000;
    static int64_t ToMicros(double seconds);

    // Scaled frame time of this frame (seconds). Inside a fixed step it is fixedDeltaTime.
    static float deltaTime();
    static float unscaledDeltaTime();
    // deltaTime averaged over recent frames (exponential smoothing), for smooth animation.
    static float smoothDeltaTime();
    static float fixedDeltaTime() { return static_cast<float>(fixedStepMicros_) / kMicrosPerSecond; }
    // Scaled game time since start (seconds). Inside a fixed step it is the fixed-step time.
    static double time();
    static double unscaledTime();
    static double fixedTime();
    static double timeSinceLevelLoad();
    static int64_t timeMicros() { return inFixedStep_ ? fixedTimeMicros_ : timeMicros_; }
    static int64_t unscaledTimeMicros() { return unscaledTimeMicros_; }
    static int64_t frameCount() { return frameCount_; }
    static bool inFixedStep() { return inFixedStep_; }

    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    // Frames longer than this are cut to it before they feed the fixed steps (seconds).
    static float maximumDeltaTime() { return static_cast<float>(maxDeltaMicros_) / kMicrosPerSecond; }
    static void SetMaximumDeltaTime(float seconds) { maxDeltaMicros_ = ToMicros(seconds); }
    static void SetFixedDeltaTime(float seconds) { fixedStepMicros_ = ToMicros(seconds); }
    static int64_t fixedStepMicros() { return fixedStepMicros_; }

private:
    friend class Engine;
    static void Reset();

    static inline int64_t timeMicros_ = 0;
    static inline int64_t unscaledTimeMicros_ = 0;
    static inline int64_t fixedTimeMicros_ = 0;
    static inline int64_t levelLoadMicros_ = 0;
    static inline int64_t deltaMicros_ = 0;
    static inline int64_t unscaledDeltaMicros_ = 0;
    static inline int64_t fixedStepMicros_ = 20'000;
    static inline int64_t maxDeltaMicros_ = 333'333;
    static inline int64_t accumulatorMicros_ = 0;
    static inline float smoothDelta_ = 0;
    static inline float timeScale_ = 1;
    static inline int64_t frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};

}  // namespace loam
