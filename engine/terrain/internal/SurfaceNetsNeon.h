#pragma once
// The surface-nets mesher's cell kernels for ARM's NEON (AArch64), the counterparts of its SSE2
// kernels with the same interface and the same arithmetic in the same order, so both give the
// plain C++ kernels' results bit for bit:
//   SolidBits32(p)        bit x set when p[x] <= 0, for 32 consecutive densities
//   LoadCell(p, ...)      a cell's eight corner densities as floats (corners 0-3 in lo, 4-7 in hi)
//                         and its sign pattern (bit i: corner i solid)
//   SolveCell(lo, hi)     the sums over the cell's crossing edges and its density gradient
// Corner i of a cell sits at (i & 1, (i >> 1) & 1, i >> 2).
#if defined(__ARM_NEON) && defined(__aarch64__)
#include <arm_neon.h>

#include <cstdint>
#include <cstring>

namespace loam::terrain::neon {

using Quad = float32x4_t;

inline uint32_t SolidBits8(int16x8_t v) {
    static const uint16_t kBit[8] = {1, 2, 4, 8, 16, 32, 64, 128};
    const uint16x8_t solid = vcleq_s16(v, vdupq_n_s16(0));
    return vaddvq_u16(vandq_u16(solid, vld1q_u16(kBit)));
}

inline uint32_t SolidBits32(const int16_t* p) {
    return SolidBits8(vld1q_s16(p)) | SolidBits8(vld1q_s16(p + 8)) << 8 |
           SolidBits8(vld1q_s16(p + 16)) << 16 | SolidBits8(vld1q_s16(p + 24)) << 24;
}

// The cell whose first corner is density p[0].
inline void LoadCell(const int16_t* p, int rowStride, int sliceStride, Quad& lo, Quad& hi, int& solid) {
    int16_t corners[8];
    std::memcpy(&corners[0], p, 4);
    std::memcpy(&corners[2], p + rowStride, 4);
    std::memcpy(&corners[4], p + sliceStride, 4);
    std::memcpy(&corners[6], p + sliceStride + rowStride, 4);
    const int16x8_t v = vld1q_s16(corners);
    lo = vcvtq_f32_s32(vmovl_s16(vget_low_s16(v)));
    hi = vcvtq_f32_s32(vmovl_s16(vget_high_s16(v)));
    solid = static_cast<int>(SolidBits8(v));
}

// Lanes (v0 + v2) + (v1 + v3): the order of the SSE kernel's horizontal sum.
inline float Sum(Quad v) {
    const Quad t = vaddq_f32(v, vextq_f32(v, v, 2));
    return vgetq_lane_f32(t, 0) + vgetq_lane_f32(t, 1);
}

struct CellSums {
    float sx, sy, sz, gx, gy, gz;
};

inline CellSums SolveCell(Quad lo, Quad hi) {
    const Quad zero = vdupq_n_f32(0);
    const Quad x0 = vuzp1q_f32(lo, hi);                                  // corners 0 2 4 6
    const Quad x1 = vuzp2q_f32(lo, hi);                                  // corners 1 3 5 7
    const Quad y0 = vcombine_f32(vget_low_f32(lo), vget_low_f32(hi));    // corners 0 1 4 5
    const Quad y1 = vcombine_f32(vget_high_f32(lo), vget_high_f32(hi));  // corners 2 3 6 7
    const Quad z0 = lo, z1 = hi;
    const uint32x4_t mx = veorq_u32(vcleq_f32(x0, zero), vcleq_f32(x1, zero));
    const uint32x4_t my = veorq_u32(vcleq_f32(y0, zero), vcleq_f32(y1, zero));
    const uint32x4_t mz = veorq_u32(vcleq_f32(z0, zero), vcleq_f32(z1, zero));
    auto masked = [](uint32x4_t m, Quad v) {
        return vreinterpretq_f32_u32(vandq_u32(m, vreinterpretq_u32_f32(v)));
    };
    // Masked lanes may divide by zero; the mask clears whatever that gives.
    const Quad tx = masked(mx, vdivq_f32(x0, vsubq_f32(x0, x1)));
    const Quad ty = masked(my, vdivq_f32(y0, vsubq_f32(y0, y1)));
    const Quad tz = masked(mz, vdivq_f32(z0, vsubq_f32(z0, z1)));
    static const float kOdd[4] = {0, 1, 0, 1}, kHigh[4] = {0, 0, 1, 1};
    const Quad odd = vld1q_f32(kOdd), high = vld1q_f32(kHigh);
    const Quad vx = vaddq_f32(tx, vaddq_f32(masked(my, odd), masked(mz, odd)));
    const Quad vy = vaddq_f32(ty, vaddq_f32(masked(mx, odd), masked(mz, high)));
    const Quad vz = vaddq_f32(tz, vaddq_f32(masked(mx, high), masked(my, high)));
    return {
        Sum(vx), Sum(vy), Sum(vz), Sum(vsubq_f32(x1, x0)), Sum(vsubq_f32(y1, y0)), Sum(vsubq_f32(z1, z0))};
}

}  // namespace loam::terrain::neon
#endif
