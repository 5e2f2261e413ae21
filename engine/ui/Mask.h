#pragma once
// Clips the element's children to its rectangle, for drawing (the renderer writes the stencil with
// the element's graphic) and for pointer hit tests. Needs a Graphic (usually an Image) on the same
// object, which is drawn only when showMaskGraphic is set.
#include "engine/core/Component.h"

namespace loam {

class Mask : public Component {
    LOAM_COMPONENT(Mask)
public:
    bool showMaskGraphic = true;
};

}  // namespace loam
