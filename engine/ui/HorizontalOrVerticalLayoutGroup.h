#pragma once
// Children in a row (left to right) or a column (top to bottom), `spacing` apart. With
// childControlWidth/Height the group sets the children's sizes to their preferred sizes on that axis;
// with childForceExpandWidth/Height the spare room is shared: on the main axis each child gets an
// equal share added to its cell (and to its size if the group controls it), on the cross axis a
// controlled child fills the whole height (width). The block of children is aligned by childAlignment.
#include "engine/ui/LayoutGroup.h"

namespace loam {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void Arrange(RectTransform& self, const Rect& rect) override;
    Vector2 PreferredSize(RectTransform& self) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

}  // namespace loam
