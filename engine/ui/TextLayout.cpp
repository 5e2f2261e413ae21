/*
 * Turns styled runs into positioned pieces of text in two stages. Shape decodes the runs into one
 * glyph sequence and cuts it into lines; Measure only adds up those lines, while Layout also
 * aligns them and splits each line back into one piece per run. Since both share Shape, a measured
 * size agrees with the placed text for the same width and settings. Glyphs refer to their source
 * by run index and byte offsets, so the runs must outlive the shaping.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <limits>

namespace loam {

namespace {

struct Glyph {
    char32_t cp;
    uint32_t byteStart, byteEnd;  // in the run's text
    uint32_t run;
    float advance;
};

struct Line {
    size_t begin = 0, end = 0;  // glyph range, trailing blanks included
    float width = 0;            // without trailing blanks
    float height = 0;
    float ascent = 0;
};

// Needs i < s.size() and leaves i after the character. The mask keeps the lead byte's payload
// bits: for C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 gives 0xE9. A sequence cut off by the end
// of the string yields what was read so far.
char32_t DecodeUtf8(const std::string& s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra && i < s.size(); ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    return cp;
}

float GlyphSize(const TextStyle& s) {
    return s.superscript ? s.size * TextLayout::kSupScale : s.size;
}

struct Shaped {
    std::vector<Glyph> glyphs;
    std::vector<Line> lines;
};

Shaped Shape(const std::vector<TextRun>& runs, const FontMetrics& m, float maxWidth, bool wrap,
             float lineSpacing, float baseSize) {
    Shaped out;
    auto& glyphs = out.glyphs;
    for (uint32_t r = 0; r < runs.size(); ++r) {
        const std::string& t = runs[r].text;
        float size = GlyphSize(runs[r].style);
        for (size_t i = 0; i < t.size();) {
            size_t start = i;
            char32_t cp = DecodeUtf8(t, i);
            float adv = cp == '\n' ? 0 : m.Advance(cp, size, runs[r].style.bold);
            glyphs.push_back({cp, static_cast<uint32_t>(start), static_cast<uint32_t>(i), r, adv});
        }
    }
    auto finish = [&](size_t begin, size_t end) {
        Line line{begin, end, 0, 0, 0};
        // Trailing blanks stay in the glyph range but not in the width, so a space left at a wrap
        // does not shift centred or right-aligned text.
        size_t contentEnd = end;
        while (contentEnd > begin && (glyphs[contentEnd - 1].cp == ' ' || glyphs[contentEnd - 1].cp == '\n'))
            --contentEnd;
        for (size_t g = begin; g < contentEnd; ++g)
            line.width += glyphs[g].advance;
        for (size_t g = begin; g < end; ++g) {
            if (glyphs[g].cp == '\n') continue;
            const TextStyle& s = runs[glyphs[g].run].style;
            // Uses the full style size even for superscript, so a raised small glyph does not make
            // its line shorter.
            line.height = std::max(line.height, m.LineHeight(s.size) * lineSpacing);
            line.ascent = std::max(line.ascent, m.Ascent(s.size));
        }
        // A line holding nothing but '\n' has no glyph to take a height from; the base size keeps
        // blank lines from collapsing.
        if (line.height == 0) {
            line.height = m.LineHeight(baseSize) * lineSpacing;
            line.ascent = m.Ascent(baseSize);
        }
        out.lines.push_back(line);
    };

    size_t lineStart = 0, breakAt = 0;  // breakAt: glyph index after the last blank, 0 = none
    float width = 0;
    for (size_t g = 0; g < glyphs.size(); ++g) {
        const Glyph& gl = glyphs[g];
        if (gl.cp == '\n') {
            finish(lineStart, g + 1);
            lineStart = g + 1;
            breakAt = 0;
            width = 0;
            continue;
        }
        // A space never starts a new line itself: it may hang past the edge, and the next visible
        // glyph causes the break.
        if (gl.cp == ' ') {
            width += gl.advance;
            breakAt = g + 1;
            continue;
        }
        // g > lineStart puts at least one glyph on each line, however narrow the width. The small
        // tolerance keeps rounding from wrapping text that fits exactly.
        if (wrap && g > lineStart && width + gl.advance > maxWidth + 1e-3f) {
            // With width 50 and advances of 10, "ab cdef" overflows at 'e': breakAt is 3, so the
            // lines are "ab " and "cdef", and width restarts at 20 for the "cd" already passed.
            // Without a space in the line, the cut falls before the current glyph.
            size_t cut = breakAt > lineStart ? breakAt : g;
            finish(lineStart, cut);
            lineStart = cut;
            breakAt = 0;
            width = 0;
            for (size_t k = lineStart; k < g; ++k)
                width += glyphs[k].advance;
        }
        width += gl.advance;
    }
    // Text ending in '\n' gets a final blank line, so "a\n" has two. Empty glyphs always mean
    // empty lines here, so back() is not reached on an empty vector.
    if (lineStart < glyphs.size() || out.lines.empty() || glyphs.back().cp == '\n')
        finish(lineStart, glyphs.size());
    return out;
}

float BaseSize(const std::vector<TextRun>& runs) {
    return runs.empty() ? 0 : runs.front().style.size;
}

}  // namespace

Vector2 TextLayout::Measure(const std::vector<TextRun>& runs, const FontMetrics& metrics, float width,
                            bool wrap, float lineSpacing) {
    if (runs.empty()) return {0, 0};
    Shaped s = Shape(runs, metrics, width, wrap, lineSpacing, BaseSize(runs));
    Vector2 size{0, 0};
    for (const Line& l : s.lines) {
        size.x = std::max(size.x, l.width);
        size.y += l.height;
    }
    return size;
}

TextLayoutResult TextLayout::Layout(const std::vector<TextRun>& runs, const TextLayoutSettings& st) {
    TextLayoutResult result;
    if (runs.empty()) return result;
    const FontMetrics& m = st.metrics ? *st.metrics : FontMetrics::For("");
    Shaped s = Shape(runs, m, st.rect.width, st.wrap, st.lineSpacing, BaseSize(runs));
    for (const Line& l : s.lines) {
        result.width = std::max(result.width, l.width);
        result.height += l.height;
    }
    result.lineCount = static_cast<int>(s.lines.size());
    float fx = AnchorFractionX(st.alignment), fy = AnchorFractionY(st.alignment);
    // For a rectangle 100 high and text 40 high, middle alignment starts (100 - 40) * 0.5 = 30
    // below the top edge. Text taller than the rectangle makes the term negative and sticks out
    // above instead.
    float top = st.rect.yMax() - (st.rect.height - result.height) * (1 - fy);
    for (const Line& l : s.lines) {
        float baseline = top - l.ascent;
        float x = st.rect.x + (st.rect.width - l.width) * fx;
        size_t g = l.begin;
        while (g < l.end) {
            uint32_t run = s.glyphs[g].run;
            size_t e = g;
            float w = 0;
            // Neighbouring glyphs of one run are also neighbours in its string, so a single substr
            // from the first to the last byte covers the piece.
            while (e < l.end && s.glyphs[e].run == run) {
                w += s.glyphs[e].advance;
                ++e;
            }
            const TextRun& tr = runs[run];
            std::string piece =
                tr.text.substr(s.glyphs[g].byteStart, s.glyphs[e - 1].byteEnd - s.glyphs[g].byteStart);
            while (!piece.empty() && piece.back() == '\n')
                piece.pop_back();
            if (!piece.empty()) {
                float raise = tr.style.superscript ? tr.style.size * kSupRaise : 0;
                result.runs.push_back(
                    {std::move(piece), {x, baseline + raise}, GlyphSize(tr.style), w, tr.style});
            }
            // Advances by the full piece, inner spaces included, even when nothing was emitted.
            x += w;
            g = e;
        }
        top -= l.height;
    }
    return result;
}

}  // namespace loam
