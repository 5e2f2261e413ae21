/*
 * Turns rich text into positioned glyph quads in two stages. Arrange parses the tags, picks an
 * atlas per character, adds kerning, breaks lines and measures them, all relative to the start of
 * each line. Measure stops there, while Layout then places the lines in the rectangle by the
 * anchor and emits quads. Both share Arrange, so a measured size agrees with the drawn one for the
 * same width.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RichText.h"

namespace loam {
namespace {

constexpr float kSuperscriptScale = 0.6f;

// Both pointers are borrowed: `ch` points into the caller's character vector and `atlas` to one
// owned by the font, so both must stay put until layout ends.
struct Placed {
    const StyledChar* ch;
    const FontAtlas* atlas;
    float x = 0;        // pen position on the line
    float advance = 0;  // including kerning to the next
    float rise = 0;     // baseline offset (superscript)
};

struct Line {
    size_t first = 0, count = 0;
    float width = 0;
    float ascent = 0, descent = 0;  // the tallest character's
};

// Rounds to whole pixels, at least 1: size 32 at scale 1.5 is 48, and 28.8, so 29, as a
// superscript.
int PixelSize(const StyledChar& c, float scale) {
    float s = c.size * scale * (c.superscript ? kSuperscriptScale : 1.0f);
    return std::max(1, static_cast<int>(std::lround(s)));
}

bool IsSpace(uint32_t cp) {
    return cp == ' ' || cp == '\t';
}

struct Laid {
    std::vector<Placed> chars;
    std::vector<Line> lines;
    TextMetrics metrics;
};

// `chars` belongs to the caller because the result points into it; it must outlive the result and
// not be resized.
Laid Arrange(Font& font, std::string_view text, const TextStyle& style, float maxWidth,
             std::vector<StyledChar>& chars) {
    chars = RichText::Parse(text, style.color, style.size, style.bold, style.richText);
    Laid laid;
    laid.chars.reserve(chars.size());
    for (const StyledChar& c : chars) {
        const FontAtlas& atlas = font.Atlas(PixelSize(c, style.scale), c.bold);
        Placed p{&c, &atlas};
        p.advance = c.codepoint == '\n' ? 0 : atlas.Find(c.codepoint).advance;
        if (c.superscript) {
            const FontAtlas& base =
                font.Atlas(std::max(1, static_cast<int>(std::lround(c.size * style.scale))), c.bold);
            p.rise = base.ascent * 0.45f;
        }
        laid.chars.push_back(p);
    }
    // Kerning joins the left character's advance, before line breaking so that widths include it.
    // Neighbours from different atlases get none.
    for (size_t i = 0; i + 1 < laid.chars.size(); ++i)
        if (laid.chars[i].atlas == laid.chars[i + 1].atlas)
            laid.chars[i].advance += laid.chars[i].atlas->Kerning(chars[i].codepoint, chars[i + 1].codepoint);

    // Break into lines.
    Line line;
    float x = 0;
    size_t lastSpace = SIZE_MAX;
    // Closes the line before `end` (exclusive) and opens the next at `nextStart`; a gap between
    // the two drops the newline or space that caused the break.
    auto finish = [&](size_t end, size_t nextStart) {
        line.count = end - line.first;
        laid.lines.push_back(line);
        line = Line{};
        line.first = nextStart;
        x = 0;
        lastSpace = SIZE_MAX;
    };
    for (size_t i = 0; i < laid.chars.size(); ++i) {
        Placed& p = laid.chars[i];
        uint32_t cp = p.ch->codepoint;
        if (cp == '\n') {
            finish(i, i + 1);
            continue;
        }
        // The half pixel absorbs rounding, so text measured at a width still fits it. Requiring i
        // > line.first leaves at least one character on each line, however narrow. For "aa bb"
        // with advances of 10 and a limit of 45, the last b would end at 50, so the line ends at
        // the space and the first b moves to x = 0.
        if (maxWidth > 0 && style.wrap && !IsSpace(cp) && x + p.advance > maxWidth + 0.5f && i > line.first) {
            if (lastSpace != SIZE_MAX) {
                // Re-place the characters after the space at the start of the next line.
                size_t resume = lastSpace + 1;
                finish(lastSpace, resume);
                for (size_t k = resume; k < i; ++k) {
                    laid.chars[k].x = x;
                    x += laid.chars[k].advance;
                }
            } else {
                finish(i, i);
            }
        }
        if (IsSpace(cp)) lastSpace = i;
        p.x = x;
        x += p.advance;
    }
    // Closes the last line even when it is empty, so empty text has one line and a final newline
    // adds another.
    finish(laid.chars.size(), laid.chars.size());

    float height = 0;
    for (Line& l : laid.lines) {
        // The label's own font sets the minimum height, which gives empty lines their room.
        // Descent is measured upwards like ascent, hence the min and the subtraction below.
        const FontAtlas& base =
            font.Atlas(std::max(1, static_cast<int>(std::lround(style.size * style.scale))), style.bold);
        l.ascent = base.ascent;
        l.descent = base.descent;
        size_t end = l.first + l.count;
        // Trailing spaces take no room.
        size_t visibleEnd = end;
        while (visibleEnd > l.first && IsSpace(laid.chars[visibleEnd - 1].ch->codepoint))
            --visibleEnd;
        for (size_t k = l.first; k < end; ++k) {
            const Placed& p = laid.chars[k];
            l.ascent = std::max(l.ascent, p.atlas->ascent + p.rise);
            l.descent = std::min(l.descent, p.atlas->descent + p.rise);
            if (k < visibleEnd) l.width = std::max(l.width, p.x + p.advance);
        }
        height += (l.ascent - l.descent) * style.lineSpacing;
        laid.metrics.width = std::max(laid.metrics.width, l.width);
    }
    laid.metrics.height = height;
    laid.metrics.lines = static_cast<int>(laid.lines.size());
    return laid;
}

}  // namespace

TextMetrics TextLayout::Measure(Font& font, std::string_view text, const TextStyle& style, float maxWidth) {
    std::vector<StyledChar> chars;
    return Arrange(font, text, style, maxWidth, chars).metrics;
}

// Wraps to the rectangle's width; a width of zero or less means no wrapping.
TextMetrics TextLayout::Layout(Font& font, std::string_view text, const ScreenRect& rect,
                               const TextStyle& style, std::vector<UiQuad>& out) {
    std::vector<StyledChar> chars;
    Laid laid = Arrange(font, text, style, rect.width, chars);
    // Relies on the enum's order, three columns per row: MiddleRight is 5, giving column 2 and row
    // 1.
    int a = static_cast<int>(style.anchor);
    int column = a % 3, row = a / 3;  // column 0 left, 1 centre, 2 right; row 0 upper
    float top = rect.yMax();
    // Centres the block: in a rectangle at y = 100 and 50 high, text 30 high starts at 140,
    // leaving 10 above and below.
    if (row == 1) top = rect.y + (rect.height + laid.metrics.height) * 0.5f;
    if (row == 2) top = rect.y + laid.metrics.height;
    float y = top;
    for (const Line& l : laid.lines) {
        // Only the baseline is rounded; y keeps its fraction, so rounding does not build up over
        // many lines.
        float baseline = std::round(y - l.ascent * style.lineSpacing);
        float left = rect.x;
        if (column == 1) left = rect.x + (rect.width - l.width) * 0.5f;
        if (column == 2) left = rect.xMax() - l.width;
        for (size_t k = l.first; k < l.first + l.count; ++k) {
            const Placed& p = laid.chars[k];
            const Glyph& g = p.atlas->Find(p.ch->codepoint);
            if (g.empty()) continue;
            float over = static_cast<float>(p.atlas->oversample);
            float penX = std::round((left + p.x) * over) / over;
            float penY = baseline + std::round(p.rise);
            ScreenRect r{penX + g.x0, penY + g.y0, g.x1 - g.x0, g.y1 - g.y0};
            out.push_back(UiQuad::FromRect(r, p.ch->color, p.atlas->texture.get(), g.uv));
        }
        y -= (l.ascent - l.descent) * style.lineSpacing;
    }
    return laid.metrics;
}

}  // namespace loam
