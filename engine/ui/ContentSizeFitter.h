#pragma once
// Sizes the element to its preferred size on the chosen axes (a list's content under a scroll view
// grows with its children), in every layout pass before the element's children are placed.
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace loam {

class RectTransform;

class ContentSizeFitter : public Component {
    LOAM_COMPONENT(ContentSizeFitter)
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fit(RectTransform& self, const Rect& parentRect);
};

}  // namespace loam
