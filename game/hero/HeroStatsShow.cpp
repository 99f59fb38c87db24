#include "game/hero/HeroStatsShow.h"

#include "engine/platform/Log.h"

void HeroStatsShow::onPointerEnter(const hx::PointerEvent&) {
    hx::Log::warning("HeroStatsShow::HeroStatsShow::onPointerEnter: not built yet");
}

void HeroStatsShow::onPointerExit(const hx::PointerEvent&) {
    hx::Log::warning("HeroStatsShow::HeroStatsShow::onPointerExit: not built yet");
}

void HeroStatsShow::onPointerClick(const hx::PointerEvent&) {
    hx::Log::warning("HeroStatsShow::HeroStatsShow::onPointerClick: not built yet");
}
