// The hero's hover: its info panel with one row per state.

#include "engine/platform/Log.h"
#include "game/hero/HeroEvents.h"

void HeroEvents::onPointerEnter(const hx::PointerEvent&) {
    hx::Log::warning("HeroEvents::onPointerEnter: the hero's info panel is not built yet");
}

void HeroEvents::onPointerExit(const hx::PointerEvent&) {}
