#pragma once
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace loam {

// Children in a column, top to bottom (see HorizontalOrVerticalLayoutGroup).
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    LOAM_COMPONENT(VerticalLayoutGroup)
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace loam
