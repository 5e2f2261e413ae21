#pragma once
// Lays parsed text runs out in a rectangle: lines broken at '\n' and, with wrapping, at spaces (a word
// longer than the line is broken between characters); each line aligned horizontally, the block
// vertically. Superscript glyphs are kSupScale × their size and their baseline is raised by
// kSupRaise × the size. Coordinates are the rectangle's local units, y up.
#include <string>
#include <vector>

#include "engine/ui/FontMetrics.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

namespace loam {

struct LaidOutRun {
    std::string text;  // UTF-8
    Vector2 origin;    // left end of the run's baseline
    float size = 0;    // glyph size (superscript already reduced)
    float width = 0;
    TextStyle style;
};

struct TextLayoutSettings {
    const FontMetrics* metrics = nullptr;  // null: FontMetrics::For("")
    Rect rect;
    bool wrap = true;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

struct TextLayoutResult {
    std::vector<LaidOutRun> runs;
    float width = 0;   // widest line
    float height = 0;  // all lines
    int lineCount = 0;
};

class TextLayout {
public:
    static constexpr float kSupScale = 0.6f;
    static constexpr float kSupRaise = 0.4f;
    static TextLayoutResult Layout(const std::vector<TextRun>& runs, const TextLayoutSettings& settings);
    // Width and height of the text without a width limit / within `width`.
    static Vector2 Measure(const std::vector<TextRun>& runs, const FontMetrics& metrics, float width,
                           bool wrap, float lineSpacing);
};

}  // namespace loam
