#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace hx::ui {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
HX_ENUM_NAMES(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

// A value between minValue and maxValue set by pressing on the track and dragging: the value follows
// the pointer along the slider's own rectangle while the button is held. The fill rectangle's anchors
// run from the start to the value, the handle sits at the value.
class Slider : public Selectable {
    HX_COMPONENT(Slider)
public:
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    HX_FIELDS_EXTEND(Selectable, fillRect, handleRect, direction, minValue, maxValue, wholeNumbers, value_)
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    // Clamped (and rounded with wholeNumbers); raises onValueChanged when it changes and notify is set.
    void setValue(float v, bool notify = true);
    float normalizedValue() const;
    void setNormalizedValue(float t);

    void onPointerDown(const PointerEvent& ev) override;
    void update() override;
    void lateUpdate() override;

private:
    void follow(Vec2 pixel);
    void updateVisuals();

    float value_ = 0;
    bool dragging_ = false;
};

} // namespace hx::ui
