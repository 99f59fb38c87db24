/*
 * Turns pointer events on the hero portrait into a highlight and an opened stats window. A click
 * first passes the tutorial gate, then goes to the map's event component when ActNumber is not 0,
 * or else to the tower.
 */
#include "game/hero/HeroStatsShow.h"

#include "game/data/Globle.h"
#include "game/frontend/TeachC.h"
#include "game/hero/HeroC.h"
#include "game/hero/HeroVisuals.h"
#include "game/map/BMEventC.h"
#include "game/map/BMapC.h"
#include "game/tower/PataC.h"

void HeroStatsShow::onPointerEnter(const hx::PointerEvent&) {
    if (HeroC) {
        HeroVisuals::Show(HeroC->ChoiceThis.get(), true);
    }
}

void HeroStatsShow::onPointerExit(const hx::PointerEvent&) {
    if (HeroC) {
        HeroVisuals::Show(HeroC->ChoiceThis.get(), false);
    }
}

void HeroStatsShow::onPointerClick(const hx::PointerEvent&) {
    Globle* g = Globle::Ins();
    if (!g) {
        return;
    }
    // Held by reference, so the comparison at the end sees the tutorial state as it is after the
    // window call.
    const std::array<int, 4>& teach = g->UnBlockTeach;
    // A guided tutorial page other than the hero-stats one takes every click.
    if (teach[0] == 0 && teach[1] == 1 && teach[2] != 6) {
        return;
    }
    g->ClickAudio(0);
    // Stays null on the tower path, which also keeps the tutorial step below from running there.
    BMEventC* events = nullptr;
    if (g->ActNumber != 0) {
        BMapC* map = BMapC::Ins();
        events = map ? map->entity()->getComponent<BMEventC>() : nullptr;
        if (events) {
            events->HeroStatsEvent();
        }
    } else if (PataC* tower = PataC::Ins()) {
        tower->OpenHeroStats();
    }
    // The tutorial's hero-stats page moves on to its second page.
    if (teach == std::array<int, 4>{0, 1, 6, 0} && events && events->Teach) {
        if (auto* tutorial = events->Teach->getComponent<TeachC>()) {
            tutorial->InsTeachDate(6, 1);
        }
    }
}
