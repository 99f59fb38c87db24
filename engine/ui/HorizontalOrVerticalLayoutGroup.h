#pragma once

#include "engine/ui/LayoutGroup.h"

namespace hx::ui {

// Children in a row (horizontal) or a column (vertical, top down), `spacing` apart.
// childControlWidth/Height: the group sets the children's sizes (preferred, plus a share of the spare
// room by flexible size; childForceExpand counts every child as flexible 1). Without control the
// children keep their own sizes and are only moved. Along the other axis a controlled child gets the
// whole width (or height) if it expands, else its preferred size.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    HX_FIELDS_EXTEND(LayoutGroup, spacing, childControlWidth, childControlHeight, childForceExpandWidth,
                     childForceExpandHeight)

    LayoutSizes calcSizes(int axis, std::span<const LayoutChild> children, const UiRect& own) const override;
    void setChildren(int axis, std::span<const LayoutChild> children, const UiRect& own) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(int mainAxis) : mainAxis_(mainAxis) {}
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

private:
    bool controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
    float currentSize(const LayoutChild& c, int axis) const;

    int mainAxis_;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    HX_COMPONENT(VerticalLayoutGroup)
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    HX_COMPONENT(HorizontalLayoutGroup)
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

} // namespace hx::ui
