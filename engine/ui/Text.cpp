/*
 * Connects a label's fields to TextLayout: the string becomes styled runs, which are then either
 * measured for a preferred size or placed in the label's rectangle.
 */
#include "engine/ui/Text.h"

#include <limits>

#include "engine/ui/RectTransform.h"

namespace loam {

std::vector<TextRun> Text::runs() const {
    if (!richText) {
        // No runs at all, rather than one empty run, makes TextLayout report zero size and no
        // lines.
        if (text.empty()) return {};
        return {TextRun{text, baseStyle()}};
    }
    return ParseRichText(text, baseStyle());
}

float Text::preferredWidth() const {
    return TextLayout::Measure(runs(), FontMetrics::For(font), std::numeric_limits<float>::infinity(), false,
                               lineSpacing)
        .x;
}

float Text::preferredHeight() const {
    RectTransform* rt = rectTransform();
    // Infinity keeps lines unbroken except at '\n'. Wrapped height depends on the current
    // rectangle, so the width must be settled before this is asked.
    float width = wrap && rt ? rt->rect().width : std::numeric_limits<float>::infinity();
    return TextLayout::Measure(runs(), FontMetrics::For(font), width, wrap, lineSpacing).y;
}

TextLayoutResult Text::Layout() const {
    TextLayoutSettings s;
    s.metrics = &FontMetrics::For(font);
    RectTransform* rt = rectTransform();
    s.rect = rt ? rt->rect() : Rect{};
    s.wrap = wrap;
    s.lineSpacing = lineSpacing;
    s.alignment = alignment;
    return TextLayout::Layout(runs(), s);
}

}  // namespace loam
