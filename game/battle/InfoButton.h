#pragma once

// What the battle screen's two info buttons (FightInfoC, FightMapC) share: the hover highlight, the
// panel held open while the button is down, and the second tap that closes it on touch devices.

#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "game/data/Globle.h"

namespace InfoButton {

inline bool OnTouch() {
    const Globle* g = Globle::Ins();
    return g && g->IsAndroid;
}

// The hover highlight follows the pointer unless the pointer is over the interface.
inline void Hover(const hx::Handle<hx::Entity>& di, bool on) {
    if (di && !Globle::IsPointerOverUIObject()) {
        di->setActive(on);
    }
}

// A touch device closes an open panel with the second tap; true when this tap did.
inline bool SecondTap(const hx::Handle<hx::Entity>& panel) {
    if (OnTouch() && panel && panel->activeSelf()) {
        panel->setActive(false);
        return true;
    }
    return false;
}

inline void Open(const hx::Handle<hx::Entity>& panel) {
    if (Globle* g = Globle::Ins()) {
        g->ClickAudio(1);
    }
    if (panel) {
        panel->setActive(true);
    }
}

// On the desktop the panel shows only while the button is held.
inline void Release(const hx::Handle<hx::Entity>& panel) {
    if (!OnTouch() && panel) {
        panel->setActive(false);
    }
}

} // namespace InfoButton
