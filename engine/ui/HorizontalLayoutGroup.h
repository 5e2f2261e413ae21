#pragma once
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace loam {

// Children in a row, left to right (see HorizontalOrVerticalLayoutGroup).
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    LOAM_COMPONENT(HorizontalLayoutGroup)
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

}  // namespace loam
