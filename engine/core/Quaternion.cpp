/*
 * Builds, blends and measures rotations. The constructors lead to AngleAxis or to a normalised
 * quaternion, LookRotation goes through a basis matrix, and RotateTowards combines Angle with
 * SlerpUnclamped. Since q and -q are the same rotation, the blending and measuring code deals with
 * the sign before using a dot product.
 */
#include "engine/core/Quaternion.h"

#include <cmath>

namespace loam {

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // The right-hand factor of a product acts first, so qz is applied before qx and qy;
    // eulerAngles() inverts exactly this order.
    Quaternion qx = AngleAxis(xDeg, Vector3::right());
    Quaternion qy = AngleAxis(yDeg, Vector3::up());
    Quaternion qz = AngleAxis(zDeg, Vector3::forward());
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
    Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0) return identity();
    // A quaternion holds half the angle: 90 degrees about Y gives y = sin 45 and w = cos 45, both
    // about 0.7071.
    float half = angleDeg * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

// Converts orthonormal axes to a quaternion. Each branch takes the root for a component that is
// large in its case and divides by s, four times that component; using w throughout would divide
// by almost zero near 180 degrees. For 180 degrees about Y the diagonal is -1, 1, -1, so the m11
// branch runs: s = 4, y = 1 and the rest 0.
static Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    // Columns r, u, f of a rotation matrix m[row][col].
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0) return identity();
    Vector3 r = Vector3::Cross(up, f);
    if (r.sqrMagnitude() < 1e-10f) {
        // forward parallel to up: rotate up onto forward directly.
        return FromToRotation(Vector3::forward(), f);
    }
    // up need not be perpendicular to f: r is square to both, and u is rebuilt from f and r, which
    // makes the basis orthonormal.
    r = r.normalized();
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized(), b = to.normalized();
    float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return identity();
    if (d <= -1.0f + 1e-6f) {
        // Opposite vectors have no unique axis and their cross product vanishes, so any
        // perpendicular will do; up takes over when a lies along right.
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    // c has length sin(angle) and w is 1 + cos(angle), which normalise to the sine and cosine of
    // the half angle. At 90 degrees both are 1 and become 0.7071.
    Vector3 c = Vector3::Cross(a, b);
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    // Too short to carry a direction; dividing would give huge or NaN components.
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosom = Dot(a, b);
    // Negating b keeps its rotation but puts it on the near side, so the blend takes the shorter
    // arc.
    if (cosom < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosom = -cosom;
    }
    float s0, s1;
    // Almost equal rotations make sinom approach zero, so plain linear weights replace the sine
    // ratio.
    if (cosom > 0.9995f) {
        s0 = 1.0f - t;
        s1 = t;
    } else {
        float omega = std::acos(cosom);
        float sinom = std::sin(omega);
        s0 = std::sin((1.0f - t) * omega) / sinom;
        s1 = std::sin(t * omega) / sinom;
    }
    return Quaternion{a.x * s0 + b.x * s1, a.y * s0 + b.y * s1, a.z * s0 + b.z * s1, a.w * s0 + b.w * s1}
        .normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t}
        .normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The dot product is the cosine of half the angle, hence the doubling below: 0.7071 gives 45 *
    // 2 = 90 degrees.
    float d = std::fabs(Dot(a.normalized(), b.normalized()));
    // Also keeps rounding above 1 away from acos. Angles under about 0.16 degrees therefore read
    // as 0.
    if (d > 1.0f - 1e-6f) return 0.0f;
    return std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    // Avoids dividing by zero and snaps the last tiny difference onto the target.
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, std::fmin(1.0f, maxDegrees / angle));
}

static float Wrap360(float deg) {
    // fmod keeps the sign of its input, so -90 stays -90 and needs the added turn to become 270.
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f - 1e-4f) r = 0.0f;  // keep 359.99999 from reading back as 360
    return r;
}

Vector3 Quaternion::eulerAngles() const {
    Quaternion q = normalized();
    float m01 = 2 * (q.x * q.y - q.w * q.z);
    float m02 = 2 * (q.x * q.z + q.w * q.y);
    float m10 = 2 * (q.x * q.y + q.w * q.z);
    float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    float m12 = 2 * (q.y * q.z - q.w * q.x);
    float m20 = 2 * (q.x * q.z - q.w * q.y);
    float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    // For the order used by Euler, m12 is -sin(x). Rounding may push it just past 1, where asin
    // would return NaN.
    float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ex = std::asin(sx);
    float ey, ez;
    // Near vertical, cos(x) approaches zero and with it the inputs of both atan2 calls, so yaw and
    // roll can no longer be told apart.
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: roll folds into yaw.
        ey = std::atan2(-m20, m00);
        ez = 0;
        (void)m01;
    }
    return {Wrap360(ex * Mathf::Rad2Deg), Wrap360(ey * Mathf::Rad2Deg), Wrap360(ez * Mathf::Rad2Deg)};
}

}  // namespace loam
