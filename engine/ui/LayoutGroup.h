#pragma once

#include "engine/core/Component.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiPassive.h"
#include "engine/ui/UiRect.h"

#include <span>

namespace hx::ui {

class RectTransform;

// Sizes the layout computes for one object along one axis.
struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    HX_FIELDS(left, right, top, bottom)
};

// One child as a group sees it: its transform and its sizes along the axis being laid out.
struct LayoutChild {
    RectTransform* rect;
    LayoutSizes sizes;
};

// Base of the groups that place their children. Disabled, a group leaves its children where it last
// put them. The rebuilder calls calcSizes bottom up and setChildren top down, width first, then
// height (so texts know their width before they say how tall they are).
class LayoutGroup : public Component, public UiPassive {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    HX_FIELDS(padding, childAlignment)

    virtual LayoutSizes calcSizes(int axis, std::span<const LayoutChild> children,
                                  const UiRect& own) const = 0;
    virtual void setChildren(int axis, std::span<const LayoutChild> children, const UiRect& own) const = 0;

    // Places a child along an axis at `pos` from the group's left (x) or top (y) edge.
    static void place(RectTransform& child, int axis, float pos, float size);

protected:
    float paddingAlong(int axis) const {
        return axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    }
    float alignment(int axis) const {
        return axis == 0 ? anchorX(childAlignment) : anchorFromTop(childAlignment);
    }
};

} // namespace hx::ui
