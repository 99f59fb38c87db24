#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace hx::ui {

class RectTransform;

enum class ScrollbarDirection { BottomToTop, TopToBottom, LeftToRight, RightToLeft };
HX_ENUM_NAMES(ScrollbarDirection, BottomToTop, TopToBottom, LeftToRight, RightToLeft)

// A handle of length `size` (0..1 of the track) at `value` (0..1). Pressing on the handle drags it
// keeping the grab point; pressing on the track jumps the handle's centre there first.
class Scrollbar : public Selectable {
    HX_COMPONENT(Scrollbar)
public:
    Handle<RectTransform> handleRect;
    ScrollbarDirection direction = ScrollbarDirection::BottomToTop;
    HX_FIELDS_EXTEND(Selectable, handleRect, direction, value_, size_)
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    void setValue(float v, bool notify = true);
    float size() const { return size_; }
    void setSize(float s);

    void onPointerDown(const PointerEvent& ev) override;
    void update() override;
    void lateUpdate() override;

private:
    int axis() const {
        return direction == ScrollbarDirection::LeftToRight || direction == ScrollbarDirection::RightToLeft
                   ? 0
                   : 1;
    }
    bool reversed() const {
        return direction == ScrollbarDirection::TopToBottom || direction == ScrollbarDirection::RightToLeft;
    }
    // Position of a canvas point along the track, 0..1 from the track's start.
    float along(Vec2 p) const;
    void follow(Vec2 pixel);
    void updateVisuals();

    float value_ = 0;
    float size_ = 0.2f;
    bool dragging_ = false;
    float grab_ = 0; // grab point from the handle's centre, in track fractions
};

} // namespace hx::ui
