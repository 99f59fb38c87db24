#pragma once

#include "engine/core/Component.h"

#include <functional>

namespace hx {

// Calls onLongPress once the primary button (or a finger) has been held down on this object for
// `duration` seconds of real time without leaving it. Leaving the object or releasing cancels; the
// callback fires at most once per press. Needs a collider or an interface element to get the events.
class LongPress : public Component {
    HX_COMPONENT(LongPress)
public:
    float duration = 1.0f;
    HX_FIELDS(duration)

    std::function<void()> onLongPress;

    bool pressing() const { return pressing_; }

    void onPointerDown(const PointerEvent& ev) override;
    void onPointerUp(const PointerEvent& ev) override;
    void onPointerExit(const PointerEvent& ev) override;
    void update() override;
    void onDisable() override { pressing_ = false; }

private:
    bool pressing_ = false;
    int pointerId_ = -1;
    double downAt_ = 0;
};

} // namespace hx
