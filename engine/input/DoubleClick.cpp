/*
 * Pairs primary-button clicks by arming on one and firing on the next in time from the same
 * pointer.
 */
#include "engine/input/DoubleClick.h"

#include "engine/core/Time.h"

namespace hx {

void DoubleClick::onPointerClick(const PointerEvent& ev) {
    if (ev.button != 0) {
        return;
    }
    double now = Time::unscaledTimeAsDouble();
    if (armed_ && ev.pointerId == pointerId_ && now - firstAt_ <= interval + 1e-6) {
        // Disarmed before the callback runs, so it sees a finished pair.
        armed_ = false;
        if (onDoubleClick) {
            onDoubleClick();
        }
        return;
    }
    armed_ = true;
    pointerId_ = ev.pointerId;
    firstAt_ = now;
}

} // namespace hx
