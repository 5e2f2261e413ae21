#pragma once
// Base of the layout groups: they place the element's active children, in sibling order, inside its
// rectangle less the padding, during every layout pass (children's anchors, positions and, where the
// group controls them, sizes are overwritten). Children with LayoutElement::ignoreLayout are left alone.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextAnchor.h"

namespace loam {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children inside `rect`, the element's local rectangle.
    virtual void Arrange(RectTransform& self, const Rect& rect) = 0;
    // The size the group needs for its children (content size fitters, nested groups).
    virtual Vector2 PreferredSize(RectTransform& self) = 0;

    static std::vector<RectTransform*> LayoutChildren(const RectTransform& self);
    // Places a child so that its rectangle is (x, y, w, h) in the parent's local space.
    static void PlaceChild(RectTransform& child, const Rect& parentRect, const Rect& target);
};

// What an element asks for: LayoutElement, then a layout group, then a text's preferred size, else
// its current size.
Vector2 PreferredSizeOf(RectTransform& rt);

}  // namespace loam
