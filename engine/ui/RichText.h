#pragma once
// The rich-text tags that labels understand, parsed into runs of one style each:
//   <color=#RRGGBB> <color=#RRGGBBAA> <color=name> ... </color>   (names: aqua, black, blue, brown,
//       cyan, darkblue, fuchsia, green, grey/gray, lightblue, lime, magenta, maroon, navy, olive,
//       orange, purple, red, silver, teal, white, yellow; any case; the value may be quoted)
//   <size=N> ... </size>   N in the label's units (pixels of the reference canvas)
//   <b> ... </b>   <i> ... </i>   <sup> ... </sup> (raised and smaller; see TextLayout)
// Tags nest. A tag that is not one of these, has a bad value, or closes nothing open of its kind is
// kept as plain text; a tag left open runs to the end.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector.h"

namespace loam {

struct TextStyle {
    Color color = Color::white();
    float size = 36;
    bool bold = false;
    bool italic = false;
    bool superscript = false;
    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    std::string text;
    TextStyle style;
    bool operator==(const TextRun&) const = default;
};

// Adjacent text of the same style is one run; empty runs are left out.
std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base);
// A colour by name (see above); false when unknown.
bool ColorFromName(std::string_view name, Color& out);

}  // namespace loam
