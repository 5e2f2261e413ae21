/*
 * Static helpers that build on one another: Clamp01 limits the interpolators, Repeat feeds
 * PingPong and DeltaAngle, and DeltaAngle gives LerpAngle and SmoothDampAngle their short way
 * round. Nothing is stored here; the one value that outlives a call is the velocity that
 * SmoothDamp callers keep and pass back in.
 */
#pragma once
// Scalar helpers with the conventions game code expects: angles in degrees, clamps, lerps,
// SmoothDamp. Everything is float unless stated.
#include <algorithm>
#include <cmath>
#include <limits>

namespace loam {

struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The gap between 1 and the next float, about 1.19e-7, not the smallest positive float.
    static constexpr float Epsilon = std::numeric_limits<float>::epsilon();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // A NaN fails both comparisons and comes back unchanged.
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Also works with a above b: InverseLerp(10, 0, 7.5) is -2.5 / -10 = 0.25. Equal ends give 0
    // instead of a division by zero.
    static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    static float Abs(float v) { return std::fabs(v); }
    // Zero counts as positive, so the result is never 0.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static float Sqrt(float v) { return std::sqrt(v); }
    // The trigonometric wrappers work in radians; multiply degrees by Deg2Rad first.
    static float Sin(float rad) { return std::sin(rad); }
    static float Cos(float rad) { return std::cos(rad); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
    // Rounds half to even, as game engines conventionally do.
    static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
    // The tolerance is relative for large values, with a fixed floor of about 9.5e-7 near zero,
    // where a relative one would shrink to nothing.
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    // t wrapped into [0, length).
    static float Repeat(float t, float length) {
        // floor rounds down, so negatives wrap upwards: t = -30 with length 360 gives -30 + 360 =
        // 330. The clamp catches rounding that lands just outside the range.
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // Triangle wave of period 2 * length: with length 3, t = 5 gives 3 - |5 - 3| = 1.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    // Shortest signed difference from `current` to `target`, in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        // From 10 to 350 the wrapped difference is 340, which becomes -20.
        float d = Repeat(target - current, 360.0f);
        if (d > 180.0f) d -= 360.0f;
        return d;
    }
    // Interpolates angles in degrees the short way round.
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    static float MoveTowards(float current, float target, float maxDelta) {
        // Returning the target itself keeps the last step from overshooting.
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // Critically damped spring towards `target`; `velocity` carries state between calls.
    // smoothTime is roughly the time to reach the target, deltaTime the step (seconds).
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                            float maxSpeed = Infinity) {
        // Keeps omega finite when smoothTime is zero or negative.
        smoothTime = std::max(0.0001f, smoothTime);
        float omega = 2.0f / smoothTime;
        float x = omega * deltaTime;
        // Approximates e^-x; for x >= 0 it stays within (0, 1], so a long step decays instead of
        // blowing up.
        float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        float change = current - target;
        float originalTo = target;
        float maxChange = maxSpeed * smoothTime;
        // Caps the distance the spring feels, and so its speed. target is then moved to match,
        // which is why originalTo was saved for the overshoot test.
        change = Clamp(change, -maxChange, maxChange);
        target = current - change;
        float temp = (velocity + omega * change) * deltaTime;
        velocity = (velocity - omega * temp) * exp;
        float output = target + (change + temp) * exp;
        // Holds when the step has carried output past the real target; output is then pinned
        // there.
        if ((originalTo - current > 0.0f) == (output > originalTo)) {
            output = originalTo;
            velocity = (output - originalTo) / deltaTime;
        }
        return output;
    }
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                 float deltaTime, float maxSpeed = Infinity) {
        // Picks the equivalent angle nearest to current: from 350 to 10 the target becomes 370, so
        // results can leave [0, 360).
        target = current + DeltaAngle(current, target);
        return SmoothDamp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
    }
};

}  // namespace loam
