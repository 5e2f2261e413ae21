#pragma once
// Overrides what layout groups and content size fitters read of an element. A negative value means
// "not set": the element's own preferred size (text, nested layout group) or its current size is used.
#include "engine/core/Component.h"

namespace loam {

class LayoutElement : public Component {
    LOAM_COMPONENT(LayoutElement)
public:
    float preferredWidth = -1;
    float preferredHeight = -1;
    bool ignoreLayout = false;  // layout groups leave this child where it is
};

}  // namespace loam
