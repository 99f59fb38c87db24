#include "engine/input/LongPress.h"

#include "engine/core/Time.h"

namespace hx {

void LongPress::onPointerDown(const PointerEvent& ev) {
    if (ev.button != 0 || pressing_) {
        return;
    }
    pressing_ = true;
    pointerId_ = ev.pointerId;
    // Real time: a hold is a gesture, it must not stretch with a slowed or paused game.
    downAt_ = Time::unscaledTimeAsDouble();
}

void LongPress::onPointerUp(const PointerEvent& ev) {
    if (ev.pointerId == pointerId_ && ev.button == 0) {
        pressing_ = false;
    }
}

void LongPress::onPointerExit(const PointerEvent& ev) {
    if (ev.pointerId == pointerId_) {
        pressing_ = false;
    }
}

void LongPress::update() {
    if (pressing_ && Time::unscaledTimeAsDouble() - downAt_ >= duration - 1e-6) {
        pressing_ = false;
        if (onLongPress) {
            onLongPress();
        }
    }
}

} // namespace hx
