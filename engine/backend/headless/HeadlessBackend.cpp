#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/input/InputState.h"

namespace hx {

bool HeadlessBackend::pollEvents(InputState& input) {
    if (!sizeSent_) {
        input.setWindowSize(width_, height_);
        sizeSent_ = true;
    }
    return !closeRequested_;
}

} // namespace hx
