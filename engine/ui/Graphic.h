#pragma once
// Base of the drawn widgets (Image, Text): a tint, whether the pointer can hit it, and the stencil
// test it is drawn with.
#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace loam {

class RectTransform;
class Canvas;

// How a graphic meets the stencil that enclosing masks write: Equal draws only inside every
// enclosing mask (the normal case), NotEqual only outside the innermost one (a cut-out overlay),
// Always ignores masks.
enum class StencilCompare { Always, Equal, NotEqual };

class Graphic : public Component {
public:
    Color color = Color::white();
    // Whether pointer hit tests can stop at this graphic (a dragged item turns it off so that the drop
    // reaches what lies under it).
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // Asked by the toolkit every time it draws or hit-tests the graphic.
    virtual StencilCompare stencilCompare() const { return StencilCompare::Equal; }
};

}  // namespace loam
