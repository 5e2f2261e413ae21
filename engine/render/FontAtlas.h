#pragma once
// The glyphs of one font face rasterised at one pixel size into one texture (coverage in alpha).
// Glyph boxes are in pixels relative to the pen on the baseline, y up.
#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/render/ScreenRect.h"
#include "engine/render/Texture.h"

namespace loam {

struct Glyph {
    float advance = 0;                     // pen movement, pixels
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // box of the bitmap: left, bottom, right, top
    UvRect uv;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

class FontAtlas {
public:
    int pixelSize = 0;
    float ascent = 0, descent = 0, lineGap = 0;  // pixels; descent is negative
    // Pen positions are rounded to 1/oversample of a pixel so glyphs stay sharp.
    int oversample = 1;
    std::shared_ptr<Texture> texture;
    std::unordered_map<uint32_t, Glyph> glyphs;

    float lineHeight() const { return ascent - descent + lineGap; }
    // The glyph, or the replacement glyph ('?') for a code point the atlas lacks.
    const Glyph& Find(uint32_t codepoint) const;
    float Kerning(uint32_t left, uint32_t right) const;

    // Set by the face that made the atlas: looks kerning up in the font file.
    std::function<float(uint32_t, uint32_t)> kerning;
};

}  // namespace loam
