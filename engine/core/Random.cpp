/*
 * Draws everything from one generator state shared by the whole program: InitState expands a seed
 * into it through SplitMix, and NextU64 advances it for the ranges, points and ids. An added,
 * dropped or reordered call therefore shifts all later results.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace loam {
namespace {
// Advances x for the caller, so repeated calls give successive values.
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// k must lie in 1 to 63, since shifting a 64-bit value by 64 is undefined.
uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::InitState(uint64_t seed) {
    seed_ = seed;
    uint64_t x = seed;
    for (auto& s : state_)
        s = SplitMix(x);
}

// xoshiro256**
uint64_t Random::NextU64() {
    uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    // Saved before state_[1] changes; the updates below depend on their order.
    uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits first, because the full int range would overflow an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection sampling: no modulo bias.
    uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    // limit is a multiple of span, so each remainder is equally likely among accepted draws.
    uint64_t r;
    do
        r = NextU64();
    while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float Random::value() {
    // 24 bits fit a float exactly, so both 0 and 1 can occur.
    return static_cast<float>(NextU64() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

// Redraws points of the cube that miss the sphere; about 52% are kept, so the number of draws
// varies.
Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 v{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 v{Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

std::string Random::NewGuid() {
    uint64_t hi = NextU64(), lo = NextU64();
    hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
    lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // variant 10xx
    static const char* hex = "0123456789abcdef";
    std::string s;
    s.reserve(36);
    for (int i = 0; i < 16; ++i) {
        // Takes bytes from the most significant end, hi before lo; the dashes give groups of
        // 8-4-4-4-12 digits.
        uint64_t b = i < 8 ? (hi >> (56 - 8 * i)) & 0xFF : (lo >> (56 - 8 * (i - 8))) & 0xFF;
        if (i == 4 || i == 6 || i == 8 || i == 10) s.push_back('-');
        s.push_back(hex[b >> 4]);
        s.push_back(hex[b & 0xF]);
    }
    return s;
}

}  // namespace loam
