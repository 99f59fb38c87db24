#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/UiEvent.h"

#include <cstdint>

namespace hx::ui {

class RectTransform;
class Scrollbar;

// Shows a content rectangle larger than its viewport (the viewport field, else its own rectangle;
// give the viewport a RectMask2D to clip). The content moves with the mouse wheel ("Mouse ScrollWheel",
// scrollSensitivity canvas units per notch) and with drags, both only while the pointer is over this
// scroll view or anything inside it, and stays clamped inside the viewport. A drag is made by the
// mouse's left button or by a finger, whichever pressed first inside the view (one at a time); it
// starts after the pointer moved a few pixels while held, so a tap on a list item stays a click.
// Normalized positions: 0 left / bottom, 1 right / top. Linked scrollbars follow and drive it.
class ScrollRect : public Component {
    HX_COMPONENT(ScrollRect)
public:
    Handle<RectTransform> content;
    Handle<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    float scrollSensitivity = 40;
    Handle<Scrollbar> horizontalScrollbar;
    Handle<Scrollbar> verticalScrollbar;
    HX_FIELDS(content, viewport, horizontal, vertical, scrollSensitivity, horizontalScrollbar,
              verticalScrollbar)
    UiEvent<Vec2> onValueChanged;

    float normalizedPosition(int axis) const;
    void setNormalizedPosition(int axis, float t);
    float verticalNormalizedPosition() const { return normalizedPosition(1); }
    void setVerticalNormalizedPosition(float t) { setNormalizedPosition(1, t); }
    float horizontalNormalizedPosition() const { return normalizedPosition(0); }
    void setHorizontalNormalizedPosition(float t) { setNormalizedPosition(0, t); }

    // Moves the content by a canvas-space delta, clamped.
    void scrollBy(Vec2 delta);

    void start() override;
    void update() override;
    void lateUpdate() override;

private:
    RectTransform* view() const;
    // Where the pointer (-1 the mouse, else a finger id) is and whether it is held / just pressed.
    struct PointerNow {
        Vec2 position;
        bool held = false;
        bool pressed = false;
    };
    static PointerNow readPointer(int pointerId);
    bool pointerInside(int pointerId, Vec2 position) const;
    void clamp();
    void syncBars();

    static constexpr int kNoPointer = -2;
    int dragPointer_ = kNoPointer; // the pointer pressed inside the view, while it is held
    bool dragging_ = false;
    Vec2 pressAt_;
    Vec2 lastPointer_;
    bool syncing_ = false;
    std::uint32_t hBarListener_ = 0, vBarListener_ = 0;
};

} // namespace hx::ui
