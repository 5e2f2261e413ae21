#pragma once
// Children in cells of cellSize, `spacing` apart, filled row by row from the upper left, in sibling
// order. Columns: as many as fit the width (Flexible), constraintCount (FixedColumnCount), or as many as
// needed for constraintCount rows (FixedRowCount). The block of used cells is aligned by childAlignment.
#include "engine/ui/LayoutGroup.h"

namespace loam {

class GridLayoutGroup : public LayoutGroup {
    LOAM_COMPONENT(GridLayoutGroup)
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void Arrange(RectTransform& self, const Rect& rect) override;
    Vector2 PreferredSize(RectTransform& self) override;
    // Columns for `count` children in a rectangle `width` wide.
    int ColumnCount(int count, float width) const;
};

}  // namespace loam
