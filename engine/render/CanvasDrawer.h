#pragma once
// Draws the UI toolkit's draw list (BuildUIDrawList: canvases in order, elements in hierarchy
// order) into the frame's UI list: images with their sprites, tints and fills, text runs as
// glyphs, masks as stencil brackets, each graphic with its stencil comparison.
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/UIDrawList.h"

namespace loam {

class CanvasDrawer {
public:
    // An image whose sprite is not in `sprites` is drawn as a plain quad of its colour. A simple
    // (unfilled) image whose sprite has a nine-slice border is drawn in nine parts: the border
    // keeps `borderScale` screen pixels per sprite pixel (the canvas scale; shrunk when the quad
    // is too small for it), the middle stretches.
    static void Append(const std::vector<UIDrawItem>& items, Font& font, const SpriteAtlas& sprites,
                       UiDrawList& out, float borderScale = 1);
    // The nine parts of `q` (a quad with a texture), for a border of `border` screen pixels and
    // `uvBorderX/Y` of texture coordinates at each edge.
    static void AppendSliced(const UiQuad& q, float border, float uvBorderX, float uvBorderY,
                             UiDrawList& out);
};

}  // namespace loam
