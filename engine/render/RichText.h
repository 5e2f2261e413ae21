#pragma once
// The rich-text tags of UI labels: <b>…</b>, <i>…</i> (accepted, drawn upright), <color=#RRGGBB>,
// <color=#RRGGBBAA> or <color=name>…</color>, <size=N>…</size> (N in the label's own size units),
// <sup>…</sup> (smaller and raised). A tag that is malformed or not one of these is text.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Vector.h"

namespace loam {

struct StyledChar {
    uint32_t codepoint = 0;
    Color color;
    float size = 0;
    bool bold = false;
    bool superscript = false;
};

class RichText {
public:
    // UTF-8 text to characters with their style; invalid UTF-8 bytes become U+FFFD. With
    // `richText` false the tags are kept as text.
    static std::vector<StyledChar> Parse(std::string_view utf8, Color color, float size, bool bold,
                                         bool richText = true);
    // A colour written as in a <color=...> tag: "#RRGGBB", "#RRGGBBAA" or a name (red, green,
    // blue, white, black, yellow, orange, grey/gray, cyan, magenta, purple, brown, lime).
    static bool ParseColor(std::string_view s, Color& out);
};

}  // namespace loam
