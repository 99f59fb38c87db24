/*
 * Pins a child to its group's left or top edge by turning a distance and size into anchors,
 * sizeDelta and anchoredPosition.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/RectTransform.h"

namespace hx::ui {

void LayoutGroup::place(RectTransform& child, int axis, float pos, float size) {
    if (axis == 0) {
        child.anchorMin.x = child.anchorMax.x = 0;
        child.sizeDelta.x = size;
        child.anchoredPosition.x = pos + child.pivot.x * size;
    } else {
        child.anchorMin.y = child.anchorMax.y = 1;
        child.sizeDelta.y = size;
        // Y points up here: pos 10, size 20 and pivot 0.5 give -20.
        child.anchoredPosition.y = -pos - (1 - child.pivot.y) * size;
    }
}

} // namespace hx::ui
