#include "engine/platform/Log.h"
#include "game/minions/MinionC.h"

bool MinionC::IsCanClick() const {
    hx::Log::warning("MinionC::IsCanClick: not built yet");
    return false;
}

void MinionC::CloseCardShow() {
    ShowTime = 0;
    ShowSwich = false;
}

void MinionC::onPointerEnter(const hx::PointerEvent&) {}

void MinionC::onPointerOver() {}

void MinionC::onPointerExit(const hx::PointerEvent&) {}
