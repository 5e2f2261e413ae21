/*
 * Lays children out in equal cells. ColumnCount decides the columns, from which PreferredSize
 * derives the size the block needs and Arrange the cell rectangles it hands to PlaceChild. Both
 * round the row count up and measure the block by the columns in use, so a few children in a wide
 * grid are aligned as a narrow block.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace loam {

int GridLayoutGroup::ColumnCount(int count, float width) const {
    int n = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return n;
        case Constraint::FixedRowCount:
            // Rounding up keeps the rows within the limit: 7 children in 3 rows give (7 + 2) / 3 =
            // 3 columns.
            return std::max(1, (count + n - 1) / n);
        case Constraint::Flexible:
        default: {
            float inner = width - padding.left - padding.right;
            float step = cellSize.x + spacing.x;
            // A row of n cells has only n - 1 gaps, so one spacing is added to the room before
            // dividing: 320 wide with cells of 100 and spacing 10 gives 330 / 110 = 3. The small
            // addition keeps rounding error just below a whole number from losing a column.
            int cols = step > 0 ? static_cast<int>(std::floor((inner + spacing.x) / step + 1e-4f)) : 1;
            return std::max(1, cols);
        }
    }
}

Vector2 GridLayoutGroup::PreferredSize(RectTransform& self) {
    int count = static_cast<int>(LayoutChildren(self).size());
    // The columns come from the width the element has now, so a Flexible grid's preferred height
    // depends on its current width.
    int cols = ColumnCount(count, self.rect().width);
    int usedCols = std::max(1, std::min(cols, count));
    int rows = count == 0 ? 0 : (count + cols - 1) / cols;
    float w = padding.left + padding.right + usedCols * cellSize.x + (usedCols - 1) * spacing.x;
    float h = padding.top + padding.bottom + (rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0);
    return {w, h};
}

void GridLayoutGroup::Arrange(RectTransform& self, const Rect& rect) {
    auto children = LayoutChildren(self);
    int count = static_cast<int>(children.size());
    if (count == 0) return;
    int cols = ColumnCount(count, rect.width);
    int usedCols = std::min(cols, count);
    int rows = (count + cols - 1) / cols;
    float blockW = usedCols * cellSize.x + (usedCols - 1) * spacing.x;
    float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
    float innerX = rect.x + padding.left, innerTop = rect.yMax() - padding.top;
    float innerW = rect.width - padding.left - padding.right;
    float innerH = rect.height - padding.top - padding.bottom;
    float x0 = innerX + (innerW - blockW) * AnchorFractionX(childAlignment);
    // Rows run downward while y grows upward, so the fraction is inverted here, and each cell
    // subtracts its own height to reach its bottom edge.
    float top = innerTop - (innerH - blockH) * (1 - AnchorFractionY(childAlignment));
    for (int i = 0; i < count; ++i) {
        int col = i % cols, row = i / cols;
        Rect cell{x0 + col * (cellSize.x + spacing.x), top - row * (cellSize.y + spacing.y) - cellSize.y,
                  cellSize.x, cellSize.y};
        PlaceChild(*children[static_cast<size_t>(i)], rect, cell);
    }
}

}  // namespace loam
