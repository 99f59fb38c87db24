#pragma once

// Double click and long press with the left mouse button outside the interface (a press over no
// interface element): a second press within kDoubleClickSeconds calls doubleClickAction; a press held
// longer than longPressIntervalTime calls longPressAction once. One instance (the singleton base);
// nothing in the game sets the callbacks (Init), so both stay empty.

#include "engine/core/Math.h"
#include "game/data/MonoSingleton.h"

#include <functional>

namespace hx::ui {
class Canvas;
}

namespace KestiTools {

class DoubleClickLongPressNonUIWrapper : public MonoSingleton<DoubleClickLongPressNonUIWrapper> {
    HX_COMPONENT(DoubleClickLongPressNonUIWrapper)

public:
    std::function<void()> doubleClickAction;
    std::function<void()> longPressAction;
    bool isMouseDown = false;
    float longPressTime = 0;
    float longPressIntervalTime = 0.6f;
    HX_FIELDS(isMouseDown, longPressTime, longPressIntervalTime)

    // Seconds within which a second press counts as a double click.
    static constexpr float kDoubleClickSeconds = 0.3f;

    void Init(std::function<void()> doubleClickListener, std::function<void()> longPressListener);
    void update() override;
    // True when `canvas` has an interface element at screen pixel (x, y).
    static bool IsPointerOverUIObject(const hx::ui::Canvas& canvas, float x, float y);

private:
    float lastPress_ = -1;
};

} // namespace KestiTools
