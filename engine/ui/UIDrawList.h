#pragma once
// Everything the renderer needs to draw the user interface, as a flat list in draw order (first is
// bottom). Canvases come in ascending sorting order, elements in hierarchy order. Coordinates are
// screen pixels, origin bottom-left.
//
// Stencil protocol: MaskBegin increments the stencil where its quad lies (drawing its graphic too when
// `visible`), MaskEnd decrements it again; every Image and Text item carries stencilRef = the number
// of masks around it and the comparison to draw with (Equal: inside them all; NotEqual: only where the
// innermost mask did not write, for cut-out overlays; Always). clip is the screen box of the enclosing
// masks, for renderers that scissor instead.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RichText.h"

namespace loam {

struct UITextRun {
    std::string text;    // UTF-8, one style
    Vector2 origin;      // left end of the baseline, screen pixels
    float fontSize = 0;  // screen pixels (canvas scale and superscript applied)
    TextStyle style;     // colour already multiplied by the label's colour alpha
    std::string font;
};

struct UIDrawItem {
    enum class Kind { Image, Text, MaskBegin, MaskEnd };
    Kind kind = Kind::Image;
    std::string objectName;
    int sortingOrder = 0;
    // Quad corners: lower-left, upper-left, upper-right, lower-right (rotation and scale applied;
    // for images with preserveAspect, the fitted quad).
    std::array<Vector2, 4> corners{};
    Rect bounds;  // box around the corners
    Color color;
    std::string sprite;  // after a button's sprite swap
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool visible = true;  // MaskBegin: whether the mask's graphic is drawn
    int stencilRef = 0;
    StencilCompare stencilCompare = StencilCompare::Equal;
    Rect clip;
    std::vector<UITextRun> textRuns;  // Text only
};

// Brings the layout up to date and lists what is visible now.
std::vector<UIDrawItem> BuildUIDrawList();

}  // namespace loam
