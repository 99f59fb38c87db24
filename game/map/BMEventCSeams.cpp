#include "engine/platform/Log.h"
#include "game/map/BMEventC.h"

void BMEventC::HeroStatsEvent() {
    hx::Log::warning("BMEventC::HeroStatsEvent: the map's hero stats window is not built yet");
}
