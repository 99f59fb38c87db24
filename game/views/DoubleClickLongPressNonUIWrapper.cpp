/*
 * Polls the left mouse button in update and turns presses into two callbacks. A press outside the
 * interface starts the hold and is compared with the press before it; a release or a fired long
 * press ends the hold.
 */
#include "game/views/DoubleClickLongPressNonUIWrapper.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/PointerSystem.h"
#include "engine/ui/Canvas.h"

namespace KestiTools {

void DoubleClickLongPressNonUIWrapper::Init(std::function<void()> doubleClickListener,
                                            std::function<void()> longPressListener) {
    doubleClickAction = std::move(doubleClickListener);
    longPressAction = std::move(longPressListener);
}

bool DoubleClickLongPressNonUIWrapper::IsPointerOverUIObject(const hx::ui::Canvas& canvas, float x, float y) {
    bool hit = false;
    canvas.raycast({x, y}, hit);
    return hit;
}

void DoubleClickLongPressNonUIWrapper::update() {
    const float now = hx::Time::realtimeSinceStartup();
    if (hx::Input::getMouseButtonDown(0) && !hx::PointerSystem::isPointerOverInterface()) {
        isMouseDown = true;
        longPressTime = now;
        const bool second = lastPress_ >= 0 && now - lastPress_ <= kDoubleClickSeconds;
        // A completed pair resets to -1, so presses at 1.0, 1.2 and 1.4 s give one double click
        // and the third starts a new pair.
        lastPress_ = second ? -1 : now;
        if (second && doubleClickAction) {
            doubleClickAction();
        }
    }
    if (hx::Input::getMouseButtonUp(0)) {
        isMouseDown = false;
    }
    // The release is handled first, so letting go in the frame where the limit passes gives no
    // long press.
    if (isMouseDown && now - longPressTime > longPressIntervalTime) {
        if (longPressAction) {
            longPressAction();
        }
        longPressTime = now;
        isMouseDown = false;
    }
}

} // namespace KestiTools
