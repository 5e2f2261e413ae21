#pragma once
// A 2D affine map (x' = a·x + c·y + tx, y' = b·x + d·y + ty): the screen projection of a user-interface
// element's local space, cached by the layout pass for drawing and hit tests.
#include "engine/core/Quaternion.h"
#include "engine/ui/Rect.h"

namespace loam {

struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // The xy part of translate · rotate · scale (rotations out of the screen plane project flat).
    static Affine2D FromTRS(Vector3 t, Quaternion r, Vector3 s) {
        Vector3 ex = r * Vector3{s.x, 0, 0};
        Vector3 ey = r * Vector3{0, s.y, 0};
        return {ex.x, ex.y, ey.x, ey.y, t.x, t.y};
    }
    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // False when the map is degenerate (a zero scale): nothing maps back.
    bool InverseApply(Vector2 p, Vector2& out) const {
        float det = a * d - b * c;
        if (det == 0) return false;
        float px = p.x - tx, py = p.y - ty;
        out = {(d * px - c * py) / det, (-b * px + a * py) / det};
        return true;
    }
    bool IsAxisAligned() const { return b == 0 && c == 0; }
    // Bounding box of a local rectangle after the map.
    Rect Bounds(const Rect& r) const {
        Vector2 p[4] = {Apply(r.min()), Apply({r.xMax(), r.y}), Apply(r.max()), Apply({r.x, r.yMax()})};
        Vector2 lo = p[0], hi = p[0];
        for (const Vector2& q : p) {
            lo = {q.x < lo.x ? q.x : lo.x, q.y < lo.y ? q.y : lo.y};
            hi = {q.x > hi.x ? q.x : hi.x, q.y > hi.y ? q.y : hi.y};
        }
        return Rect::MinMax(lo, hi);
    }
};

}  // namespace loam
