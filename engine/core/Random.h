#pragma once
// Seeded pseudo-random numbers shared by the game. The same seed gives the same sequence on
// every machine (a fixed 64-bit generator and our own range reduction, no std distributions).
#include <cstdint>
#include <string>

#include "engine/core/Vector.h"

namespace loam {

class Random {
public:
    static void InitState(uint64_t seed);
    static uint64_t seed() { return seed_; }
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    static float value();
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
    // A random version-4 UUID in its 36-character lower-case text form.
    static std::string NewGuid();
    static uint64_t NextU64();

private:
    static inline uint64_t seed_ = 0;
    static inline uint64_t state_[4] = {1, 2, 3, 4};
};

}  // namespace loam
