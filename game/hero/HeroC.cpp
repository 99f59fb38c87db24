#include "game/hero/HeroC.h"

#include "engine/platform/Log.h"

// The stat block lands in slices; until then its operations only say so.
void HeroC::InsHero() {
    hx::Log::warning("HeroC::HeroC::InsHero: not built yet");
}

void HeroC::HeroRefresh() {
    hx::Log::warning("HeroC::HeroC::HeroRefresh: not built yet");
}

void HeroC::ChangeStats(int, int, bool) {
    hx::Log::warning("HeroC::HeroC::ChangeStats: not built yet");
}

void HeroC::ShowPortrait() {
    hx::Log::warning("HeroC::HeroC::ShowPortrait: not built yet");
}

void HeroC::ComputeStats() {
    hx::Log::warning("HeroC::HeroC::ComputeStats: not built yet");
}

void HeroC::DrawStats() {
    hx::Log::warning("HeroC::HeroC::DrawStats: not built yet");
}

