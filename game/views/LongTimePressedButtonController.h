#pragma once

// The long press of a card face or an item icon on touch devices: held more than durationThreshold
// seconds (real time) without lifting or leaving, it calls every onLongPress listener once. On other
// platforms (Globle.IsAndroid false) every handler does nothing.

#include "engine/core/Component.h"

#include <functional>
#include <vector>

class LongTimePressedButtonController : public hx::Component {
    HX_COMPONENT(LongTimePressedButtonController)

public:
    float durationThreshold = 1.0f;
    std::vector<std::function<void()>> onLongPress;
    bool isPointerDown = false;
    bool longPressTriggered = false;
    float timePressStarted = 0;
    HX_FIELDS(durationThreshold, isPointerDown, longPressTriggered, timePressStarted)

    void onPointerDown(const hx::PointerEvent& ev) override;
    void onPointerUp(const hx::PointerEvent& ev) override;
    void onPointerExit(const hx::PointerEvent& ev) override;
    void update() override;

private:
    static bool OnTouchDevice();
};
