/*
 * Keeps the static handle through which the tower controller is reached, from awake until
 * onDestroy.
 */
#include "game/tower/PataC.h"

#include "engine/core/StaticState.h"
#include "game/NotBuiltYet.h"

hx::Handle<PataC> PataC::ins_;

PataC* PataC::Ins() {
    return ins_.get();
}

void PataC::awake() {
    hx::setStaticInstance(ins_, this);
}

void PataC::onDestroy() {
    // Clears the handle only if it still names this object, so a controller registered later stays
    // reachable.
    if (ins_.get() == this) {
        ins_.reset();
    }
}

void PataC::OpenHeroStats() {
    NotBuiltYet("PataC::OpenHeroStats: the tower's hero stats window is not built yet");
}

void PataC::OpenDeckShow() {
    NotBuiltYet("PataC::OpenDeckShow: the tower's deck view is not built yet");
}

void PataC::PataEndChoice() {
    NotBuiltYet("PataC::PataEndChoice: the tower's run is not built yet");
}
