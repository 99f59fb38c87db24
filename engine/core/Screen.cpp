/*
 * Forwards display requests to the current engine's backend, looking the control up on each call
 * instead of caching it. Without an engine or a screen, the setters return false, the refresh rate
 * is 0 and the mode is empty.
 */
#include "engine/core/Screen.h"

#include "engine/core/Backend.h"
#include "engine/core/Engine.h"

namespace hx {

ScreenControl* Screen::control() {
    Engine* engine = Engine::current();
    return engine ? engine->backend().screen() : nullptr;
}

bool Screen::SetResolution(const ScreenMode& mode) {
    ScreenControl* c = control();
    if (c) {
        c->applyScreenMode(mode);
    }
    // True means the request was handed over, not that the display adopted it.
    return c != nullptr;
}

bool Screen::SetVSync(bool on) {
    ScreenControl* c = control();
    if (c) {
        c->applyVSync(on);
    }
    return c != nullptr;
}

bool Screen::SetFrameRateCap(int framesPerSecond) {
    ScreenControl* c = control();
    if (c) {
        c->applyFrameRateCap(framesPerSecond);
    }
    return c != nullptr;
}

int Screen::DisplayRefreshRate() {
    ScreenControl* c = control();
    return c ? c->displayRefreshRate() : 0;
}

std::optional<ScreenMode> Screen::CurrentMode() {
    ScreenControl* c = control();
    return c ? c->currentMode() : std::nullopt;
}

} // namespace hx
