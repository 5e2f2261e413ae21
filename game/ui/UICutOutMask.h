#pragma once
// An image drawn everywhere except where an enclosing Mask has written the stencil: an overlay
// with a hole over the masked area (the tutorial's darkened screen around a highlighted button).
#include "engine/ui/Image.h"

namespace loam::game {

class UICutOutMask : public Image {
    LOAM_COMPONENT(UICutOutMask)
public:
    StencilCompare stencilCompare() const override { return StencilCompare::NotEqual; }
};

}  // namespace loam::game
