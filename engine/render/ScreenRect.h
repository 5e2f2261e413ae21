#pragma once
// A rectangle in screen pixels, origin bottom-left, y up.
#include "engine/core/Vector.h"

namespace loam {

struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr bool operator==(const ScreenRect&) const = default;
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
};

// Texture coordinates of a quad's bottom-left (u0, v0) and top-right (u1, v1) corners; v = 0 is
// the bottom row of the image.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    constexpr bool operator==(const UvRect&) const = default;
};

}  // namespace loam
