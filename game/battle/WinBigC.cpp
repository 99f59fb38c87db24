#include "game/battle/WinBigC.h"

#include "engine/core/Entity.h"
#include "engine/platform/Settings.h"
#include "game/data/Globle.h"
#include "game/frontend/CancelKey.h"

namespace {

// A guided tutorial page is up: its own buttons lead, Escape must not close the window under it.
bool teachPageUp() {
    const Globle* g = Globle::Ins();
    return g && g->UnBlockTeach[1] == 1;
}

} // namespace

void WinBigC::onEnable() {
    CancelKey::Opened(entity()); // shown last, closed first
    float scale = 0;
    switch (hx::Settings::getInt("WinBig")) {
    case 0:
        scale = 1.0f;
        break;
    case 1:
        scale = 1.2f;
        break;
    case 2:
        scale = 1.3f;
        break;
    default:
        return; // any other value keeps the scale the window has in the scene
    }
    entity()->transform().setLocalScale({scale, scale, 0});
}

void WinBigC::update() {
    if (teachPageUp() || !CancelKey::Take(*entity())) {
        return;
    }
    if (esc && esc->entity()->activeInHierarchy()) {
        esc->onClick.invoke();
    }
}
