/*
 * Works out the sizeDelta that gives an element its preferred size under its current anchors,
 * leaving unconstrained axes as they are.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace loam {

void ContentSizeFitter::Fit(RectTransform& self, const Rect& parentRect) {
    if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return;
    Vector2 pref = PreferredSizeOf(self);
    Vector2 sd = self.sizeDelta();
    // The anchors already span this much of the parent, and sizeDelta is the rest: anchors 0 to 1
    // in a parent 300 wide with a preferred width of 200 give 200 - 300 = -100.
    Vector2 stretch{parentRect.width * (self.anchorMax().x - self.anchorMin().x),
                    parentRect.height * (self.anchorMax().y - self.anchorMin().y)};
    if (horizontalFit == FitMode::PreferredSize) sd.x = pref.x - stretch.x;
    if (verticalFit == FitMode::PreferredSize) sd.y = pref.y - stretch.y;
    if (sd != self.sizeDelta())
        self.SetDriven(self.anchorMin(), self.anchorMax(), self.anchoredPosition(), sd, parentRect);
}

}  // namespace loam
