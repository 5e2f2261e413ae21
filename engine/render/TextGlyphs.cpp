/*
 * Decodes a UTF-8 run and adds one quad per visible glyph, moving a pen along the baseline.
 * Advances use the exact size while the glyph pictures come from the atlas of the rounded size.
 */
#include "engine/render/TextGlyphs.h"

#include <cmath>

namespace loam {

// Needs i < s.size(). A bad sequence consumes one byte, so decoding resumes at the very next one
// and always makes progress.
char32_t TextGlyphs::NextCodepoint(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask strips the length bits: E2 82 AC gives 2, then 0x82, then 0x20AC.
    char32_t cp = len == 1 ? c : c & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += len;
    return cp;
}

float TextGlyphs::AppendRun(Font& font, std::string_view utf8, Vector2 origin, const Style& style,
                            UiDrawList& out) {
    if (style.size <= 0) return 0;
    const FontAtlas& atlas = font.Atlas(static_cast<int>(std::lround(style.size)), style.bold);
    const float over = static_cast<float>(atlas.oversample);
    const float baseline = std::round(origin.y);
    float pen = 0;
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = NextCodepoint(utf8, i);
        float advance = cp == '\n' ? 0 : font.Advance(cp, style.size, style.bold);
        const Glyph& g = atlas.Find(cp);
        if (!g.empty() && cp != '\n') {
            // Snaps to the atlas's oversampling step: with 4 steps per pixel, 10.3 becomes 10.25.
            // The pen itself stays unrounded, so errors do not add up.
            float x = std::round((origin.x + pen) * over) / over;
            ScreenRect r{x + g.x0, baseline + g.y0, g.x1 - g.x0, g.y1 - g.y0};
            UiQuad q = UiQuad::FromRect(r, style.color, atlas.texture.get(), g.uv);
            q.maskTest = style.maskTest;
            if (style.italic) {
                // Slant: a point h above the baseline moves right by h / 5.
                for (Vector2& c : q.corners)
                    c.x += (c.y - baseline) * 0.2f;
            }
            out.Add(q);
        }
        pen += advance;
    }
    return pen;
}

}  // namespace loam
