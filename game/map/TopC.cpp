#include "game/map/TopC.h"

#include "engine/platform/Log.h"

void TopC::TopRefresh() {
    // The bar's layout comes with the map scene; until then nothing is redrawn.
    hx::Log::warning("TopC::TopRefresh: the top bar is not built yet");
}
