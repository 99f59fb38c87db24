#include "game/map/BMapC.h"

#include "engine/core/StaticState.h"
#include "engine/platform/Log.h"

hx::Handle<BMapC> BMapC::ins_;

BMapC* BMapC::Ins() {
    return ins_.get();
}

void BMapC::awake() {
    static const bool registered = [] {
        hx::StaticState::registerReset(&ins_, [] { ins_.reset(); });
        return true;
    }();
    (void)registered;
    ins_ = this;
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
