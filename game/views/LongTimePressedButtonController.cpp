/*
 * Times a press in update against the real-time clock. A pointer down arms the timer and lifting
 * or leaving disarms it. Listeners run at most once per press, because longPressTriggered stays
 * set until the next pointer down.
 */
#include "game/views/LongTimePressedButtonController.h"

#include "engine/core/Time.h"
#include "game/data/Globle.h"

bool LongTimePressedButtonController::OnTouchDevice() {
    const Globle* g = Globle::Ins();
    return g && g->IsAndroid;
}

void LongTimePressedButtonController::onPointerDown(const hx::PointerEvent&) {
    if (!OnTouchDevice()) {
        return;
    }
    timePressStarted = static_cast<float>(hx::Time::realtimeSinceStartup());
    isPointerDown = true;
    longPressTriggered = false;
}

void LongTimePressedButtonController::onPointerUp(const hx::PointerEvent&) {
    if (OnTouchDevice()) {
        isPointerDown = false;
    }
}

void LongTimePressedButtonController::onPointerExit(const hx::PointerEvent&) {
    if (OnTouchDevice()) {
        isPointerDown = false;
    }
}

void LongTimePressedButtonController::update() {
    if (!OnTouchDevice() || !isPointerDown || longPressTriggered) {
        return;
    }
    // The comparison is strict: with a threshold of 1.0, a press begun at 10.0 fires on the first
    // update later than 11.0, not at 11.0 itself.
    if (static_cast<float>(hx::Time::realtimeSinceStartup()) - timePressStarted > durationThreshold) {
        longPressTriggered = true;
        // A listener may open a panel that changes this list; call a copy.
        const auto listeners = onLongPress;
        for (const auto& listener : listeners) {
            if (listener) {
                listener();
            }
        }
    }
}
