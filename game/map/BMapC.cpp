#include "game/map/BMapC.h"

#include "engine/core/StaticState.h"
#include "engine/platform/Log.h"

hx::Handle<BMapC> BMapC::ins_;

BMapC* BMapC::Ins() {
    return ins_.get();
}

void BMapC::awake() {
    hx::setStaticInstance(ins_, this);
}

void BMapC::onDestroy() {
    if (ins_.get() == this) {
        ins_.reset();
    }
}

void BMapC::CityDateRefresh() {
    // The monthly city renewal belongs to the map; until it lands the cities stay as they are.
    hx::Log::warning("BMapC::CityDateRefresh: the map's city renewal is not built yet");
}

void BMapC::OutToGridsDate() {
    // The map's own cells are not built yet; until they are, Globle's copies are the only ones.
    hx::Log::warning("BMapC::OutToGridsDate: the map's cells are not built yet");
}
