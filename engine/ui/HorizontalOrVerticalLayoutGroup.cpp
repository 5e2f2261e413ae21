/*
 * Works in a main and a cross axis, so the same code serves rows and columns; Main and Cross map
 * these to x and y. PreferredSize sums the children along the main axis and takes the largest
 * across it. Arrange settles all sizes first, because spare room and alignment depend on their
 * total, then moves a cursor from the left or top edge and passes each rectangle to PlaceChild.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace loam {

namespace {
float& Main(Vector2& v, bool vertical) {
    return vertical ? v.y : v.x;
}
float& Cross(Vector2& v, bool vertical) {
    return vertical ? v.x : v.y;
}
}  // namespace

Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize(RectTransform& self) {
    auto children = LayoutChildren(self);
    Vector2 total{0, 0};
    for (RectTransform* c : children) {
        Vector2 p = PreferredSizeOf(*c);
        Main(total, vertical_) += Main(p, vertical_);
        Cross(total, vertical_) = std::max(Cross(total, vertical_), Cross(p, vertical_));
    }
    // The guard also covers an empty group, where the unsigned size() - 1 would wrap round to a
    // huge number.
    if (children.size() > 1) Main(total, vertical_) += spacing * static_cast<float>(children.size() - 1);
    return {total.x + padding.left + padding.right, total.y + padding.top + padding.bottom};
}

void HorizontalOrVerticalLayoutGroup::Arrange(RectTransform& self, const Rect& rect) {
    auto children = LayoutChildren(self);
    if (children.empty()) return;
    Rect inner{rect.x + padding.left, rect.y + padding.bottom, rect.width - padding.left - padding.right,
               rect.height - padding.top - padding.bottom};
    const bool controlMain = vertical_ ? childControlHeight : childControlWidth;
    const bool controlCross = vertical_ ? childControlWidth : childControlHeight;
    const bool expandMain = vertical_ ? childForceExpandHeight : childForceExpandWidth;
    const bool expandCross = vertical_ ? childForceExpandWidth : childForceExpandHeight;
    Vector2 innerSize = inner.size();
    const float mainRoom = Main(innerSize, vertical_), crossRoom = Cross(innerSize, vertical_);

    std::vector<Vector2> sizes;
    sizes.reserve(children.size());
    float used = spacing * static_cast<float>(children.size() - 1);
    for (RectTransform* c : children) {
        // The size the child's own anchors and sizeDelta give it in this rectangle; it stands on
        // any axis the group does not control.
        Vector2 current =
            RectTransform::RectIn(rect, c->anchorMin(), c->anchorMax(), c->pivot(), c->sizeDelta()).size();
        Vector2 s = current;
        if (controlMain || controlCross) {
            Vector2 pref = PreferredSizeOf(*c);
            if (controlMain) Main(s, vertical_) = Main(pref, vertical_);
            if (controlCross) Cross(s, vertical_) = expandCross ? crossRoom : Cross(pref, vertical_);
        }
        used += Main(s, vertical_);
        sizes.push_back(s);
    }
    // Clamped at zero, so children that need more than the room overflow instead of shrinking. Two
    // children of 100 with spacing 20 in a room of 300 use 220, which leaves 80 spare and a share
    // of 40 each.
    const float spare = std::max(0.0f, mainRoom - used);
    const float share = expandMain ? spare / static_cast<float>(children.size()) : 0;
    const float blockMain = used + share * static_cast<float>(children.size());
    const float fx = AnchorFractionX(childAlignment), fy = AnchorFractionY(childAlignment);
    // A column starts at the top while y grows upward, so the vertical fraction is inverted to
    // measure from the start edge.
    const float alignMain = vertical_ ? 1 - fy : fx;  // 0: block starts at the row's start
    const float alignCross = vertical_ ? fx : fy;

    // Zero when the spare room is shared out, since the block then fills the room. It can be
    // negative when the children overflow, which spreads the excess according to the alignment.
    float cursor = (mainRoom - blockMain) * alignMain;  // from the start edge (left, or top)
    for (size_t i = 0; i < children.size(); ++i) {
        Vector2 s = sizes[i];
        float cell = Main(s, vertical_) + share;
        // A controlled child grows to fill its cell, so its offset below is 0. Any other keeps its
        // size and is aligned inside: 100 in a cell of 140 with alignMain 0.5 is offset by 20.
        if (controlMain) Main(s, vertical_) = cell;
        float offsetInCell = (cell - Main(s, vertical_)) * alignMain;
        float crossPos = (crossRoom - Cross(s, vertical_)) * alignCross;  // from the bottom / left
        Rect target;
        if (vertical_) {
            float top = inner.yMax() - cursor - offsetInCell;
            target = {inner.x + crossPos, top - s.y, s.x, s.y};
        } else {
            target = {inner.x + cursor + offsetInCell, inner.y + crossPos, s.x, s.y};
        }
        PlaceChild(*children[i], rect, target);
        cursor += cell + spacing;
    }
}

}  // namespace loam
