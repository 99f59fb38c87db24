/*
 * Answers a set of map window requests with a log warning and nothing else: no window opens or
 * closes, and NowWindow and LastWindow keep their values.
 */
#include "engine/platform/Log.h"
#include "game/map/BMEventC.h"

void BMEventC::HeroStatsEvent() {
    hx::Log::warning("BMEventC::HeroStatsEvent: the map's hero stats window is not built yet");
}

namespace {
// The caller passes its own method name, so the log tells which request arrived.
void NotYet(const char* what) {
    hx::Log::warning("BMEventC::%s: the window switcher is not built yet", what);
}
} // namespace

void BMEventC::AmyBaseEvent(int) {
    NotYet("AmyBaseEvent");
}
void BMEventC::MarketAmyEvent(int) {
    NotYet("MarketAmyEvent");
}
void BMEventC::MarketItemEvent(int) {
    NotYet("MarketItemEvent");
}
void BMEventC::TrainChoicEvent(int) {
    NotYet("TrainChoicEvent");
}
void BMEventC::UpdateAmyChoiceEvent(int) {
    NotYet("UpdateAmyChoiceEvent");
}
void BMEventC::MassageEvent(int) {
    NotYet("MassageEvent");
}
void BMEventC::TrainHero(int) {
    NotYet("TrainHero");
}
void BMEventC::MapEvent() {
    NotYet("MapEvent");
}
void BMEventC::DeckShow() {
    NotYet("DeckShow");
}
void BMEventC::ToSmall() {
    NotYet("ToSmall");
}
void BMEventC::ToBack() {
    NotYet("ToBack");
}
