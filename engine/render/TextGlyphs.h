#pragma once
// Draws laid-out text: one run of one style as glyph quads along its baseline. Glyphs come from
// the atlas of the nearest whole pixel size and advance exactly as the font's metrics say, so
// they land where the UI layout (TrueTypeMetrics) put them. The baseline is snapped to whole
// pixels. Italic is drawn by slanting upright glyphs.
#include <string_view>

#include "engine/render/Font.h"
#include "engine/render/UiDrawList.h"

namespace loam {

class TextGlyphs {
public:
    struct Style {
        float size = 36;  // em height, screen pixels
        bool bold = false;
        bool italic = false;
        Color color = Color::white();
        MaskTest maskTest = MaskTest::Inside;
    };
    // Adds the glyphs of `utf8` from `origin` (the left end of the baseline); returns the pen's
    // advance. Line breaks and invalid bytes draw nothing ('\n' is the layout's business).
    static float AppendRun(Font& font, std::string_view utf8, Vector2 origin, const Style& style,
                           UiDrawList& out);
    // Decodes one UTF-8 sequence at text[i] and moves i past it; U+FFFD for a bad sequence.
    static char32_t NextCodepoint(std::string_view text, size_t& i);
};

}  // namespace loam
