/*
 * Looks up glyphs and kerning with fallbacks: without even a '?' the glyph is an empty one, and
 * without a kerning function the kerning is 0.
 */
#include "engine/render/FontAtlas.h"

namespace loam {

const Glyph& FontAtlas::Find(uint32_t codepoint) const {
    auto it = glyphs.find(codepoint);
    if (it != glyphs.end()) return it->second;
    static const Glyph none;
    auto q = glyphs.find('?');
    return q != glyphs.end() ? q->second : none;
}

float FontAtlas::Kerning(uint32_t left, uint32_t right) const {
    return kerning ? kerning(left, right) : 0.0f;
}

}  // namespace loam
