/*
 * Lays children out in a line along mainAxis_ and side by side across it. calcSizes() adds the
 * children's sizes up along the main axis and takes the largest across it; setChildren() then
 * divides the space the group really got. On an axis the group does not control, both use each
 * child's current rect size and leave it unchanged.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace hx::ui {

float HorizontalOrVerticalLayoutGroup::currentSize(const LayoutChild& c, int axis) const {
    UiRect r = c.rect->rect();
    return axis == 0 ? r.w : r.h;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::calcSizes(int axis, std::span<const LayoutChild> children,
                                                       const UiRect&) const {
    LayoutSizes out;
    const bool main = axis == mainAxis_;
    for (const LayoutChild& c : children) {
        float mn = controls(axis) ? c.sizes.min : currentSize(c, axis);
        float pr = controls(axis) ? c.sizes.preferred : currentSize(c, axis);
        // Force-expand gives each child a flexible weight of at least 1, so children without a
        // weight of their own also grow.
        float fx = expands(axis) ? std::max(c.sizes.flexible, 1.0f) : c.sizes.flexible;
        if (main) {
            out.min += mn;
            out.preferred += pr;
            out.flexible += fx;
        } else {
            out.min = std::max(out.min, mn);
            out.preferred = std::max(out.preferred, pr);
            out.flexible = std::max(out.flexible, fx);
        }
    }
    // The empty check matters because size() - 1 is unsigned and would wrap around.
    if (main && !children.empty()) {
        float gaps = spacing * static_cast<float>(children.size() - 1);
        out.min += gaps;
        out.preferred += gaps;
    }
    out.min += paddingAlong(axis);
    out.preferred += paddingAlong(axis);
    return out;
}

void HorizontalOrVerticalLayoutGroup::setChildren(int axis, std::span<const LayoutChild> children,
                                                  const UiRect& own) const {
    const float available = (axis == 0 ? own.w : own.h) - paddingAlong(axis);
    const float start = axis == 0 ? padding.left : padding.top;
    const float align = alignment(axis);
    if (axis != mainAxis_) {
        for (const LayoutChild& c : children) {
            float size = currentSize(c, axis);
            if (controls(axis)) {
                bool fill = expands(axis) || c.sizes.flexible > 0;
                // A child that does not fill gets its preferred size, cut to the available space
                // but not below its minimum: available 100, preferred 150 and minimum 120 give
                // 120.
                size = fill ? available : std::min(c.sizes.preferred, std::max(available, c.sizes.min));
            }
            place(*c.rect, axis, start + (available - size) * align, size);
        }
        return;
    }
    std::vector<float> sizes;
    float total = 0, flexTotal = 0;
    for (const LayoutChild& c : children) {
        sizes.push_back(controls(axis) ? c.sizes.preferred : currentSize(c, axis));
        total += sizes.back();
        flexTotal += expands(axis) ? std::max(c.sizes.flexible, 1.0f) : std::max(c.sizes.flexible, 0.0f);
    }
    if (!children.empty()) {
        total += spacing * static_cast<float>(children.size() - 1);
    }
    float spare = available - total;
    float offset = 0;
    // Spare room is shared by weight: 60 spare with weights 1 and 2 adds 20 and 40. That uses it
    // all up, so no alignment offset is needed.
    if (controls(axis) && spare > 0 && flexTotal > 0) {
        for (std::size_t i = 0; i < children.size(); ++i) {
            const auto& c = children[i];
            float fx = expands(axis) ? std::max(c.sizes.flexible, 1.0f) : std::max(c.sizes.flexible, 0.0f);
            sizes[i] += spare * fx / flexTotal;
        }
    } else if (controls(axis) && spare < 0) {
        // Too little room: shrink toward the minimum sizes before overflowing.
        float prefSum = 0, minSum = 0;
        for (const auto& c : children) {
            prefSum += c.sizes.preferred;
            minSum += c.sizes.min;
        }
        // prefSum + spare is the room left for the children once gaps are taken out. Two children
        // with preferred 100 and minimum 50 in 150 units without spacing give t = (150 - 100) /
        // (200 - 100) = 0.5, so 75 each. At t = 0 they keep their minimum and may run past the
        // end.
        float t =
            prefSum > minSum ? std::clamp((prefSum + spare - minSum) / (prefSum - minSum), 0.0f, 1.0f) : 0.0f;
        for (std::size_t i = 0; i < children.size(); ++i) {
            sizes[i] = children[i].sizes.min + (children[i].sizes.preferred - children[i].sizes.min) * t;
        }
    } else if (spare > 0) {
        // Alignment only applies to room that no child took; on overflow the offset stays 0 and
        // the line begins at the leading padding.
        offset = spare * align;
    }
    float pos = start + offset;
    for (std::size_t i = 0; i < children.size(); ++i) {
        place(*children[i].rect, axis, pos, sizes[i]);
        pos += sizes[i] + spacing;
    }
}

} // namespace hx::ui
