// BMapC: the hero's step. It comes with the map scene; until then a press on a neighbouring cell is
// answered here and the hero stays where he is.

#include "engine/platform/Log.h"
#include "game/map/BMapC.h"
#include "game/map/MapGridC.h"

hx::Task BMapC::HeroMove(hx::Handle<::MapGridC> target) {
    hx::Log::warning("BMapC::HeroMove(%d): the hero's step is not built yet", target ? target->Number : -1);
    co_return;
}

void BMapC::EndChoiceDeck() {
    hx::Log::warning("BMapC::EndChoiceDeck: the map scene's start is not built yet");
}

void BMapC::GotoNextAct() {
    hx::Log::warning("BMapC::GotoNextAct: the act change is not built yet");
}
