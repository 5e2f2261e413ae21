#pragma once
// A text label. Game code writes `text` (rich-text tags included, see RichText.h); the layout places
// it in the label's rectangle with the font's metrics (FontMetrics) and the renderer draws the runs.
// Labels are not pointer targets unless raycastTarget is set, so that a label over a button or a
// dragged card never catches the pointer meant for what lies under it.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

namespace loam {

class Text : public Graphic {
    LOAM_COMPONENT(Text)
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 36;  // reference pixels (1920 × 1080 canvas)
    std::string font;     // font name; empty: the default font
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;      // break lines at the rectangle's width (false: overflow to the side)
    bool richText = true;  // false: tags are shown as written
    float lineSpacing = 1;

    TextStyle baseStyle() const { return {color, fontSize, false, false, false}; }
    std::vector<TextRun> runs() const;
    // Size the text needs: the widest line without wrapping, and the height when wrapped at the
    // current width.
    float preferredWidth() const;
    float preferredHeight() const;
    Vector2 preferredSize() const { return {preferredWidth(), preferredHeight()}; }
    // The runs placed in the label's local rectangle.
    TextLayoutResult Layout() const;
};

}  // namespace loam
