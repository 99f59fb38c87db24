#pragma once

#include "engine/ui/LayoutGroup.h"

namespace hx::ui {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
HX_ENUM_NAMES(GridConstraint, Flexible, FixedColumnCount, FixedRowCount)

// Children in cells of cellSize, filled left to right, then top down. Flexible: as many columns as
// fit the width; a fixed count sets the columns (or rows) whatever the width.
class GridLayoutGroup : public LayoutGroup {
    HX_COMPONENT(GridLayoutGroup)
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;
    HX_FIELDS_EXTEND(LayoutGroup, cellSize, spacing, constraint, constraintCount)

    LayoutSizes calcSizes(int axis, std::span<const LayoutChild> children, const UiRect& own) const override;
    void setChildren(int axis, std::span<const LayoutChild> children, const UiRect& own) const override;

    // Columns used for `count` children in a group `width` wide.
    int columns(int count, float width) const;
};

} // namespace hx::ui
