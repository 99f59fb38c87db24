#pragma once

#include "engine/core/Component.h"

#include <functional>

namespace hx {

// Calls onDoubleClick when this object gets a second click from the same pointer within `interval`
// seconds (real time) of the first. A third click starts a new pair.
class DoubleClick : public Component {
    HX_COMPONENT(DoubleClick)
public:
    float interval = 0.3f;
    HX_FIELDS(interval)

    std::function<void()> onDoubleClick;

    void onPointerClick(const PointerEvent& ev) override;

private:
    bool armed_ = false;
    int pointerId_ = -1;
    double firstAt_ = 0;
};

} // namespace hx
