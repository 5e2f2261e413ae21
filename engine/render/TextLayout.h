#pragma once
// Lays text out in a screen rectangle and turns it into glyph quads for the UI draw list. Sizes
// are screen pixels (the caller multiplies by its canvas scale); <size=N> tags are in the same
// units as `size` and are multiplied by `scale` as well.
#include <string_view>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/UiDrawList.h"

namespace loam {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextStyle {
    float size = 32;  // in the caller's units, times `scale` gives pixels
    float scale = 1;
    Color color = Color::black();
    TextAnchor anchor = TextAnchor::UpperLeft;
    bool bold = false;
    bool richText = true;
    bool wrap = true;  // break lines at spaces to fit the width (a word wider than it is cut)
    float lineSpacing = 1;
};

struct TextMetrics {
    float width = 0, height = 0;  // of the laid-out text, pixels
    int lines = 0;
};

class TextLayout {
public:
    // Appends one quad per visible glyph to `out`; returns the size of the text.
    static TextMetrics Layout(Font& font, std::string_view text, const ScreenRect& rect,
                              const TextStyle& style, std::vector<UiQuad>& out);
    // The size the text needs with no width limit (or wrapped to `maxWidth` when > 0).
    static TextMetrics Measure(Font& font, std::string_view text, const TextStyle& style, float maxWidth = 0);
};

}  // namespace loam
