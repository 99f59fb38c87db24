/*
 * Computes the size a grid asks for and places its children in equal cells. columns() settles the
 * column count, and both calcSizes() and setChildren() derive the rows from it by rounding up.
 * Heights depend on the group's current width, so the width has to be settled before axis 1 is
 * handled.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace hx::ui {

int GridLayoutGroup::columns(int count, float width) const {
    const int n = std::max(count, 1);
    const int k = std::max(constraintCount, 1);
    switch (constraint) {
    case GridConstraint::FixedColumnCount:
        return k;
    case GridConstraint::FixedRowCount:
        // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
        return (n + k - 1) / k;
    case GridConstraint::Flexible:
        break;
    }
    // One extra spacing is added because the last column has none after it: width 320, cells of
    // 100 and spacing 10 give 330 / 110 = 3 columns. The small term in the floor absorbs rounding
    // error.
    float room = width - padding.left - padding.right + spacing.x;
    float step = cellSize.x + spacing.x;
    int fit = step > 0 ? static_cast<int>(std::floor(room / step + 1e-4f)) : n;
    return std::clamp(fit, 1, n);
}

LayoutSizes GridLayoutGroup::calcSizes(int axis, std::span<const LayoutChild> children,
                                       const UiRect& own) const {
    const int n = static_cast<int>(children.size());
    LayoutSizes out;
    if (axis == 0) {
        // A flexible grid prefers a roughly square shape whatever its current width, so 5 children
        // ask for 3 columns; its minimum is a single column.
        int cols = constraint == GridConstraint::Flexible
                       ? std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))))
                       : columns(n, own.w);
        int minCols = constraint == GridConstraint::Flexible ? 1 : cols;
        auto width = [&](int c) {
            return padding.left + padding.right + c * cellSize.x + (c - 1) * spacing.x;
        };
        out.min = width(minCols);
        out.preferred = width(cols);
        return out;
    }
    int cols = columns(n, own.w);
    int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    out.min = out.preferred =
        padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    return out;
}

void GridLayoutGroup::setChildren(int axis, std::span<const LayoutChild> children, const UiRect& own) const {
    const int n = static_cast<int>(children.size());
    const int cols = columns(n, own.w);
    const int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    if (axis == 0) {
        // With fewer children than columns, only the occupied cells count as the block to align.
        int used = std::min(cols, n);
        float block = used * cellSize.x + std::max(0, used - 1) * spacing.x;
        float offset = (own.w - padding.left - padding.right - block) * alignment(0);
        for (int i = 0; i < n; ++i) {
            place(*children[i].rect, 0, padding.left + offset + (i % cols) * (cellSize.x + spacing.x),
                  cellSize.x);
        }
        return;
    }
    float block = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    float offset = (own.h - padding.top - padding.bottom - block) * alignment(1);
    for (int i = 0; i < n; ++i) {
        // With 3 columns, child 4 falls in column 1 (4 % 3) and row 1 (4 / 3).
        place(*children[i].rect, 1, padding.top + offset + (i / cols) * (cellSize.y + spacing.y), cellSize.y);
    }
}

} // namespace hx::ui
